// For a test program that builds the shell's or the calendar's widgets:
// included by one of its files, it installs the program's whole list of
// accessibility factories before the program's tests run, as the program's
// start installs it (shell/readerinterfaces.h), where the common main
// installs the kit's alone.
//
// After the list it installs a probe that answers nothing and notes each
// class it is asked for. Qt asks the factory installed last first, so while
// every factory comes from the list the probe is asked first for every
// object: were a widget to install a factory of its own when it is built,
// that factory would be asked before the probe, and the probe would not
// hear of that widget's class (tests/shell/test_readerinterfaces.cpp checks
// it).
#pragma once

#include "shell/readerinterfaces.h"

#include <QAccessible>
#include <QStringList>
#include <gtest/gtest.h>

// The classes the probe was asked for since it was last cleared, in order
// (the first few hundred: a test clears it before what it checks).
inline QStringList& askedOfProbe()
{
    static QStringList asked;
    return asked;
}

inline QAccessibleInterface* probeInterface(const QString& className, QObject*)
{
    if (askedOfProbe().size() < 512)
        askedOfProbe() << className;
    return nullptr;
}

class ProgramReaderInterfaces : public ::testing::Environment {
public:
    void SetUp() override
    {
        installReaderInterfaces();
        QAccessible::installFactory(probeInterface);
    }
};

inline ::testing::Environment* const kProgramReaderInterfaces =
    ::testing::AddGlobalTestEnvironment(new ProgramReaderInterfaces);
