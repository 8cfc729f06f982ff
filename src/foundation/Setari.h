#pragma once
// The settings file and the settings loader.
#include "foundation/Fisiere.h"
#include "platform/Numere.h"

#include <QByteArray>
#include <QString>

// ValoareNumerica (the number a text begins with) and RotunjestePar: platform/Numere.h.


// Setting values read from text.
bool CitesteFlag(const QString &text);                       // "True" or a non-zero number
int CitesteOctet(const QString &text, int implicit = 0);     // 0..255, else `implicit`
qint32 CitesteLong(const QString &text, qint32 implicit = 0);// signed 32-bit, else `implicit`

// Loads every key of the settings file (all but CaleBD) into the program-wide
// values, and writes the default back for the keys that have one when they read as
// 0 or empty. A value outside its key's range reads as the key's default when it
// has one, else as 0.
// The file is read once (and written once when defaults were added).
void CitesteSetari(const QString &fisierSetari);
// The same from the file's content the caller already read.
void CitesteSetari(const QString &fisierSetari, const QByteArray &continut);
// The same from that content's keys, already parsed by the caller (Fisiere::IniCitit of
// `continut`).
void CitesteSetari(const QString &fisierSetari, const QByteArray &continut, Fisiere::IniCitit chei);
