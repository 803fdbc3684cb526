#pragma once

#include <QString>

namespace quillorn {

// The short title derived from the product title: cut before the last blank,
// and again while longer than 40 characters; a title without a blank is
// used whole.
QString DeriveApplicationTitle(const QString& product_title);

// The application title of this run, set once at start; message and input
// boxes without a title of their own show it.
const QString& ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace quillorn
