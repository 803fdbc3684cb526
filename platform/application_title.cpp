/*
 * Derives a short application title from the product title, and holds the process's current title
 * in one function-local static that starts as the product title.
 */
#include "platform/application_title.h"

#include "platform/product.h"

namespace quillorn {
namespace {

constexpr qsizetype kLongestTitle = 40;

QString& CurrentTitle() {
  static QString title = kProductTitle;
  return title;
}

QString CutBeforeLastBlank(const QString& title) {
  const qsizetype blank = title.lastIndexOf(u' ');
  return blank < 0 ? title : title.left(blank);
}

}  // namespace

QString DeriveApplicationTitle(const QString& product_title) {
  QString title = CutBeforeLastBlank(product_title);
  while (title.size() > kLongestTitle) {
    const QString shorter = CutBeforeLastBlank(title);
    // A title with no blank left cannot shrink further, so the loop stops even while it is longer
    // than 40 characters.
    if (shorter == title) break;
    title = shorter;
  }
  return title;
}

const QString& ApplicationTitle() { return CurrentTitle(); }
void SetApplicationTitle(const QString& title) { CurrentTitle() = title; }

}  // namespace quillorn
