/*
 * Turns text into bytes of the code page in force and hands them to the current raw printer, which
 * is the CUPS one unless another has been installed. A CUPS job goes through a fixed sequence:
 * find the queue, create the job, start its one document, write the bytes, finish. A failure at
 * any step ends the sequence with false and a reason. The installed printer and the code page are
 * state shared by the whole process.
 */
#include "platform/ImprimantaText.h"

#include "platform/CodPagina.h"

#include <cups/cups.h>

namespace {

QString UltimaEroareCups()
{
    const char *t = cupsLastErrorString();
    return t && *t ? QString::fromLocal8Bit(t) : QStringLiteral("eroare necunoscuta");
}

class ImprimantaCups final : public ImprimantaText {
public:
    bool TiparesteRaw(const QByteArray &octeti, const QString &numeDocument, const QString &coada,
                      QString *motiv) override
    {
        // Returns false so that a failing step can report and leave in one statement; a null
        // `motiv` just drops the reason.
        auto esec = [&](const QString &m) {
            if (motiv) *motiv = m;
            return false;
        };

        // The queue named, else the default one; the name is looked up among the
        // destinations CUPS knows, never passed on unchecked.
        const QByteArray numeCoada = coada.toUtf8();
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, coada.isEmpty() ? nullptr : numeCoada.constData(), nullptr);
        if (!dest && coada.isEmpty())
            return esec(QStringLiteral("Nu exista o imprimanta implicita (") + UltimaEroareCups() + u')');
        if (!dest)
            return esec(QStringLiteral("Imprimanta ") + coada + QStringLiteral(" nu exista (") + UltimaEroareCups() + u')');
        // The name belongs to `dest`, so it is copied before the destination is freed.
        const QByteArray imprimanta(dest->name);
        cupsFreeDests(1, dest);

        const QByteArray titlu = numeDocument.toUtf8();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, imprimanta.constData(), titlu.constData(), 0, nullptr);
        if (job <= 0)
            return esec(QStringLiteral("Imprimanta ") + QString::fromLocal8Bit(imprimanta) +
                        QStringLiteral(" nu a primit lucrarea: ") + UltimaEroareCups());

        // From here on a job exists in the queue, so a failure must cancel it as well. The CUPS
        // error arrives already read in `m`, because the cancel call can replace the last error.
        auto anuleaza = [&](const QString &m) {
            const QString text = QStringLiteral("Imprimanta ") + QString::fromLocal8Bit(imprimanta) +
                                 QStringLiteral(" nu a primit lucrarea: ") + m;
            cupsCancelJob2(CUPS_HTTP_DEFAULT, imprimanta.constData(), job, 0);
            return esec(text);
        };
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, imprimanta.constData(), job, titlu.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE)
            return anuleaza(UltimaEroareCups());
        // An empty job skips the write but still starts and finishes its document.
        if (!octeti.isEmpty() &&
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, octeti.constData(), size_t(octeti.size())) != HTTP_STATUS_CONTINUE)
            return anuleaza(UltimaEroareCups());
        // Statuses up to this one are IPP successes, some with ignored or conflicting attributes,
        // so they count as taken.
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, imprimanta.constData()) > IPP_STATUS_OK_CONFLICTING)
            return anuleaza(UltimaEroareCups());
        return true;
    }
};

ImprimantaCups g_cups;
ImprimantaText *g_curenta = nullptr;
QString g_codPagina = CodPagina::Implicit();

} // namespace

ImprimantaText &ImprimantaRaw() { return g_curenta ? *g_curenta : g_cups; }
void SetImprimantaRaw(ImprimantaText *i) { g_curenta = i; }

bool SetCodPaginaImprimanta(const QString &nume)
{
    const bool cunoscut = CodPagina::Cunoscut(nume);
    // A blank name stores the default page, whatever the returned answer is.
    g_codPagina = cunoscut && !nume.trimmed().isEmpty() ? nume.trimmed() : CodPagina::Implicit();
    return cunoscut;
}

QString CodPaginaImprimanta() { return g_codPagina; }

QByteArray OctetiText(const QString &text) { return CodPagina::Codifica(text, g_codPagina); }

bool TiparesteText(const QString &text, const QString &numeDocument, QString *motiv)
{
    return ImprimantaRaw().TiparesteRaw(OctetiText(text), numeDocument, QString(), motiv);
}

bool TiparesteOctetiLa(const QByteArray &octeti, const QString &numeDocument, const QString &coada, QString *motiv)
{
    return ImprimantaRaw().TiparesteRaw(octeti, numeDocument, coada, motiv);
}

ImprimantaTextInregistrata::ImprimantaTextInregistrata() { SetImprimantaRaw(this); }
ImprimantaTextInregistrata::~ImprimantaTextInregistrata() { SetImprimantaRaw(nullptr); }

bool ImprimantaTextInregistrata::TiparesteRaw(const QByteArray &octeti, const QString &numeDocument,
                                              const QString &coada, QString *motiv)
{
    // Counted before the refusal check, so 3 calls with 1 refused give 3 here and 2 entries in
    // `Lucrari`.
    ++Incercari;
    if (!Refuz.isEmpty()) {
        if (motiv) *motiv = Refuz;
        return false;
    }
    Lucrari.push_back({numeDocument, octeti, coada});
    return true;
}
