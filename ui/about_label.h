// SPDX-FileCopyrightText: 2026 The Headpop developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace headpop {

// Label3: a label that reports clicks and pointer moves over it, and shows the letter
// after '&' in its caption underlined, as an access key, with no keyboard shortcut.
// A screen reader gets its click as the label's press action.
class AboutLabel : public QLabel {
  Q_OBJECT

 public:
  explicit AboutLabel(QWidget* parent = nullptr);

 signals:
  void Clicked();
  void MouseMoved();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace headpop
