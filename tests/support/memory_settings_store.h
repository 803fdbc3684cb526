#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "platform/settings_store.h"

namespace quillorn::testing {

// A settings store in memory, living as long as the double; it can be made
// to refuse writes as a store on a full or read-only disk would.
class MemorySettingsStore : public SettingsStore {
 public:
  QHash<QString, QString> values;
  std::vector<QString> writtenKeys;
  bool refuseWrites = false;

  std::optional<QString> read(const QString& key) override;
  void write(const QString& key, const QString& text) override;
};

}  // namespace quillorn::testing
