/*
 * Builds the before-and-after preview: each side is a read-only, unwrapped QPlainTextEdit whose
 * document holds one text block per PreviewLine, tinted by the line's kind, with its pieces in
 * plain, muted or italic formats. The constructor makes both panes, links their vertical and
 * horizontal scroll bars both ways, stacks each pane under its heading in a row of two equal
 * sides, and puts a Close button below.
 */
#include "platform_gui/preview_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace quillorn {
namespace {

// Tints with some transparency, so that they read on a light and on a dark
// palette alike.
QBrush TintOf(PreviewLineKind kind) {
  switch (kind) {
    case PreviewLineKind::Removed: return QColor(230, 40, 40, 70);
    case PreviewLineKind::Added: return QColor(40, 180, 60, 70);
    case PreviewLineKind::Filler: return QColor(128, 128, 128, 40);
    // Kept lines and notes get no tint.
    case PreviewLineKind::Kept:
    case PreviewLineKind::Note: break;
  }
  return Qt::NoBrush;
}

QTextBlockFormat BlockFormatOf(PreviewLineKind kind) {
  QTextBlockFormat format;
  format.setBackground(TintOf(kind));
  return format;
}

void Fill(QPlainTextEdit& pane, const std::vector<PreviewLine>& lines) {
  // Parented to the pane so it goes with it; QPlainTextEdit takes only a document with a
  // QPlainTextDocumentLayout, hence the layout set next.
  auto* document = new QTextDocument(&pane);
  document->setDocumentLayout(new QPlainTextDocumentLayout(document));
  document->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  document->setUndoRedoEnabled(false);
  // Marks and notes share the palette's placeholder-text colour, so they follow a light or dark
  // palette; notes are italic as well.
  const QColor muted = pane.palette().color(QPalette::PlaceholderText);
  QTextCharFormat plain;
  QTextCharFormat mark;
  mark.setForeground(muted);
  QTextCharFormat note;
  note.setForeground(muted);
  note.setFontItalic(true);

  QTextCursor cursor(document);
  cursor.beginEditBlock();
  bool first = true;
  for (const PreviewLine& line : lines) {
    // A new document already has one empty block, so the first line formats that block instead of
    // inserting another; otherwise the pane would open with a blank line. Two lines give exactly
    // two blocks.
    if (first)
      cursor.setBlockFormat(BlockFormatOf(line.kind));
    else
      cursor.insertBlock(BlockFormatOf(line.kind), plain);
    first = false;
    for (const TextPiece& piece : line.pieces)
      cursor.insertText(piece.text, line.kind == PreviewLineKind::Note ? note
                                    : piece.mark                       ? mark
                                                                       : plain);
  }
  cursor.endEditBlock();
  pane.setDocument(document);
}

QPlainTextEdit* Pane(const QString& name, const std::vector<PreviewLine>& lines, QWidget* parent) {
  auto* pane = new QPlainTextEdit(parent);
  pane->setObjectName(name);
  pane->setAccessibleName(name);
  pane->setReadOnly(true);
  // Without wrapping each line is one row, so the linked scroll bars keep matching lines level on
  // both sides.
  pane->setLineWrapMode(QPlainTextEdit::NoWrap);
  pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Fill(*pane, lines);
  return pane;
}

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);  // a "<" in a path is no markup
  label->setText(text);
  label->setWordWrap(true);
  return label;
}

void ScrollTogether(QScrollBar* one, QScrollBar* other) {
  // setValue emits valueChanged only when the value changes, so the echo from the other bar stops
  // after one round.
  QObject::connect(one, &QScrollBar::valueChanged, other, &QScrollBar::setValue);
  QObject::connect(other, &QScrollBar::valueChanged, one, &QScrollBar::setValue);
}

}  // namespace

PreviewDialog::PreviewDialog(const PreviewContent& content, QWidget* parent) : QDialog(parent) {
  setWindowTitle(content.title);
  before_ = Pane(QStringLiteral("Before"), content.before, this);
  after_ = Pane(QStringLiteral("After"), content.after, this);
  ScrollTogether(before_->verticalScrollBar(), after_->verticalScrollBar());
  ScrollTogether(before_->horizontalScrollBar(), after_->horizontalScrollBar());

  auto* sides = new QHBoxLayout;
  for (const auto& [heading, pane] :
       {std::pair{content.beforeHeading, before_}, std::pair{content.afterHeading, after_}}) {
    auto* side = new QVBoxLayout;
    QLabel* label = Heading(heading, this);
    label->setBuddy(pane);
    side->addWidget(label);
    // Stretch 1 on each pane and each side gives the panes all spare height and splits the width
    // evenly between them.
    side->addWidget(pane, 1);
    sides->addLayout(side, 1);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role, so clicking it, like Escape, ends the dialog through reject.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sides, 1);
  layout->addWidget(buttons);
  resize(1000, 600);
}

}  // namespace quillorn
