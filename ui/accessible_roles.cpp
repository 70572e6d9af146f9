// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/form1.h"
#include "ui/playfield_widget.h"

namespace headpop {
namespace {

// Gives Form1 the window role and PlayfieldWidget the canvas role; any other class gets null,
// leaving it to other factories or the toolkit's default.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  // Objects that are not widgets are turned away before the cast below, which assumes a QWidget.
  if (!object->isWidgetType()) {
    return nullptr;
  }
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String(Form1::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (className == QLatin1String(PlayfieldWidget::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Canvas);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  // The static local's initialiser runs once per process, so repeated calls install the factory
  // only once.
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace headpop
