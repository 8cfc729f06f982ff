#pragma once
// The raw text printer: a text sent as one raw job to a print queue, with no
// driver in between and no control codes added, as dot-matrix printers take the
// program's listings and text documents.
//
// The desktop implementation hands the job to CUPS (document format
// application/vnd.cups-raw): to the queue named, or to the system's default
// destination when no queue is named. The system's default is never changed.
// Tests install ImprimantaTextInregistrata, which records the bytes and the queue
// of every job and never reaches a printer.
#include <QByteArray>
#include <QString>
#include <vector>

class ImprimantaText {
public:
    virtual ~ImprimantaText() = default;
    // Sends `octeti` as one raw job named `numeDocument` to the queue `coada`
    // (empty: the system's default queue). True only when the print system took the
    // whole job; otherwise false with the reason in `motiv`, and a job already begun
    // is cancelled, so nothing half-sent stays queued.
    virtual bool TiparesteRaw(const QByteArray &octeti, const QString &numeDocument, const QString &coada,
                              QString *motiv) = 0;
};

// The raw printer in force: the desktop's unless a test installed its own.
ImprimantaText &ImprimantaRaw();
// Installs `i` (not owned) or, with nullptr, the desktop's printer again.
void SetImprimantaRaw(ImprimantaText *i);

// The code page raw jobs are encoded in (platform/CodPagina.h): "windows-1250"
// until the start-up sets the one of the settings. An unknown name counts as
// Windows-1250; the setter answers false for it.
bool SetCodPaginaImprimanta(const QString &nume);
QString CodPaginaImprimanta();

// The bytes a text is printed as: the text in the printer's code page, the
// Romanian letters in the nearest form the code page has (CodPagina::Codifica),
// "?" only for a character with no such form. Line ends are sent as they stand.
QByteArray OctetiText(const QString &text);

// Prints `text` raw through the printer in force, on the default queue.
bool TiparesteText(const QString &text, const QString &numeDocument, QString *motiv = nullptr);
// Prints `octeti` (already in the printer's code page) raw on the queue `coada`
// (empty: the default queue).
bool TiparesteOctetiLa(const QByteArray &octeti, const QString &numeDocument, const QString &coada,
                       QString *motiv = nullptr);

// The printer for tests: records every job and prints nothing.
class ImprimantaTextInregistrata : public ImprimantaText {
public:
    struct Lucrare {
        QString NumeDocument;
        QByteArray Octeti;
        QString Coada;   // the queue named; empty = the default queue
    };

    ImprimantaTextInregistrata();            // installs itself
    ~ImprimantaTextInregistrata() override;  // and gives the desktop's printer back

    std::vector<Lucrare> Lucrari;   // the jobs taken
    // When set, every job is refused with this reason and nothing is recorded.
    QString Refuz;
    int Incercari = 0;              // jobs asked for, taken or refused

    bool TiparesteRaw(const QByteArray &octeti, const QString &numeDocument, const QString &coada,
                      QString *motiv) override;
};
