#pragma once
// A home folder of the test's own: HOME points at a fresh temporary folder while the
// object lives, then goes back to what it was. Declare it first in a fixture, so that
// every other member is made and undone inside it.
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class AcasaTest {
public:
    AcasaTest() : m_vechi(qgetenv("HOME")) { qputenv("HOME", m_dosar.path().toLocal8Bit()); }
    ~AcasaTest() { qputenv("HOME", m_vechi); }
    AcasaTest(const AcasaTest &) = delete;
    AcasaTest &operator=(const AcasaTest &) = delete;
    QString Cale() const { return m_dosar.path(); }

private:
    QTemporaryDir m_dosar;
    QByteArray m_vechi;
};
