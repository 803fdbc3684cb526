# Hardening of release builds, as Debian builds its own packages: checked
# buffer functions (fortify needs the optimizer, so debug builds go without),
# stack canaries for functions with local arrays, and a relocation table made
# read-only after the program has been linked at start (relro, bind now).
# Include this before the targets are defined. The sanitizer and fuzz builds
# go without: AddressSanitizer replaces the checked functions itself.
if(NOT QUILLORN_SANITIZE AND NOT QUILLORN_FUZZ)
  set(release_configs "Release,RelWithDebInfo,MinSizeRel")
  add_compile_options(
    "$<$<CONFIG:${release_configs}>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    "$<$<CONFIG:${release_configs}>:-fstack-protector-strong>")
  add_link_options("$<$<CONFIG:${release_configs}>:LINKER:-z,relro,-z,now>")
  unset(release_configs)
endif()
