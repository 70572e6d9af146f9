// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace headpop {
namespace {

// What a screen reader gets: the label as a label, read by its name, with its click as
// the press action a push button offers, so that it can be activated without a mouse.
class AccessibleAboutLabel : public QAccessibleWidget {
 public:
  explicit AccessibleAboutLabel(AboutLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) {
      // The caption as read aloud, without its access key's mark.
      text = static_cast<const QLabel*>(widget())->text().remove(QLatin1Char('&'));
    }
    return text;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& actionName) override {
    if (actionName == pressAction()) {
      emit static_cast<AboutLabel*>(widget())->Clicked();
    }
  }

  QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(AboutLabel::staticMetaObject.className()) &&
      object->isWidgetType()) {
    return new AccessibleAboutLabel(static_cast<AboutLabel*>(object));
  }
  return nullptr;
}

}  // namespace

AboutLabel::AboutLabel(QWidget* parent) : QLabel(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  (void)factoryInstalled;
}

void AboutLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void AboutLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release of the left button over the label.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Clicked();
  }
  event->accept();
}

void AboutLabel::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMoved();
  event->accept();  // the window's own move handler must not see it
}

void AboutLabel::paintEvent(QPaintEvent* /*event*/) {
  // A label shows its access key only with a buddy, which would also make it a shortcut.
  // Drawn here as a plain-text caption with the key underlined in the label's own face:
  // a rich-text caption would lay out a document in the toolkit's default face first,
  // loading a face the window never shows.
  QPainter painter(this);
  drawFrame(&painter);
  const auto flags = static_cast<int>(
      QStyle::visualAlignment(layoutDirection(), alignment()).toInt() | Qt::TextShowMnemonic);
  style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(),
                        foregroundRole());
}

}  // namespace headpop
