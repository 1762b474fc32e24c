// Creating a window's controls by name: every control of a calculator
// window carries the objectName its handlers and tests know it by, so the
// window's control list reads as a list:
//
//     Lbl2 = named<QLabel>(this, "Lbl2", QStringLiteral("工程名称"));
//     CmdCAL1 = named<QPushButton>(page, "CmdCAL1", QStringLiteral("开始计算"));
//     Opt1[k] = named<QRadioButton>(frame, QStringLiteral("Opt1(%1)").arg(k), caption);
//
// The arguments before the parent go to the control's constructor in
// order; the parent comes last, as Qt's constructors take it.
#pragma once

#include <QAnyStringView>
#include <QObject>
#include <utility>

template <class T, class Parent, class... Args>
T* named(Parent* parent, QAnyStringView name, Args&&... args)
{
    T* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name.toString());
    return control;
}
