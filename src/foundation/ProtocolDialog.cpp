/*
 * Carries an edit dialog from opening to closing and does the row reads and writes behind it.
 * SalveazaRand checks the values, writes them through ScrieRand in a transaction and returns a
 * Salvare; Incheie shows that result's messages and, once the row is written, refreshes the
 * recordset picked up at the first show and closes the dialog. ESTE_OK holds the outcome: Renunt
 * clears it, Salvat sets it.
 */
#include "foundation/ProtocolDialog.h"

#include "foundation/Chei.h"
#include "foundation/Setari.h"
#include "platform/Dialoguri.h"

#include <QShowEvent>
#include <cmath>

DialogProtocol::DialogProtocol(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
}

void DialogProtocol::showEvent(QShowEvent *e)
{
    // Qt sends a show event at every showing, so the flag limits loading to the first. m_adaug and
    // m_rec are filled before Incarca, which can rely on them.
    if (!m_incarcat) {
        m_incarcat = true;
        if (f) {
            m_adaug = f->Adaug;
            m_rec = &f->RecDialog();
        }
        Incarca();
    }
    QDialog::showEvent(e);
}

// Escape and closing the window also arrive here in Qt, so they clear ESTE_OK too.
void DialogProtocol::reject()
{
    Renunt();
    QDialog::reject();
}

void DialogProtocol::Renunt()
{
    if (f) f->ESTE_OK = false;
}

void DialogProtocol::Salvat()
{
    if (f) f->ESTE_OK = true;
    accept();
}

// False keeps the dialog open for another try. The warning is shown whatever the outcome, and an
// error takes precedence over a refusal.
bool DialogProtocol::Incheie(const ProtocolDialog::Salvare &s, const QString &campCheie,
                             bool cuSursa)
{
    if (!s.Avertisment.isEmpty()) MsgBox(s.Avertisment, Mesaj::OK);
    if (s.Eroare) {
        MsgBox(cuSursa ? s.Eroare->TextCuSursa() : s.Eroare->Text(), Mesaj::OK | Mesaj::Critical);
        return false;
    }
    if (!s.Scris) {
        // Refuz may be empty when the check only marked a field through Camp; the dialog then
        // stays open without a message.
        if (!s.Refuz.isEmpty()) MsgBox(s.Refuz, s.Butoane);
        return false;
    }
    if (m_rec) {
        try {
            if (!m_rec->PreiaRand(campCheie, s.Cheie)) m_rec->Requery();
        } catch (const DbEroare &) {
            // The row is saved; the opener reads its table again when it fills.
        }
    }
    Salvat();
    return true;
}

namespace ProtocolDialog {

// An empty table has a Null maximum and starts at 1. 0 means the range is used up: with maxim 255,
// a largest key of 254 gives 255, and 255 gives 0.
qint64 CheieNoua(const QVariant &celMaiMare, qint64 maxim)
{
    const qint64 cheie = celMaiMare.isNull() ? 1 : VarLong(celMaiMare) + 1;
    return cheie > maxim ? 0 : cheie;
}

qint64 CheieNoua(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, qint64 maxim)
{
    return Chei::Ia(bd, tabela, coloanaCheie, maxim);
}

void StergeRand(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, qint64 cheie)
{
    if (bd.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(IdentificatorSql(tabela), IdentificatorSql(coloanaCheie)),
                   {cheie})
        == 0)
        throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
}

// Returns the key of the row, or 0 with nothing written when no new key is left. When adding, the
// cheie passed in is ignored.
qint64 ScrieRand(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, bool adaugare, qint64 cheie, qint64 maxim,
                 const Valori &valori)
{
    QStringList coloane;
    QVariantList p;
    for (const auto &[coloana, valoare] : valori) {
        coloane << IdentificatorSql(coloana);
        p << valoare;
    }
    if (adaugare) {
        cheie = CheieNoua(bd, tabela, coloanaCheie, maxim);
        if (cheie == 0) return 0;
        // The key goes first in both lists so names and values stay paired; the placeholders are
        // counted afterwards, so two values give three.
        coloane.prepend(IdentificatorSql(coloanaCheie));
        p.prepend(cheie);
        bd.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(IdentificatorSql(tabela), coloane.join(u','), QStringList(coloane.size(), QStringLiteral("?")).join(u',')),
                   p);
        return cheie;
    }
    int scrise = 0;
    // An UPDATE with an empty SET list is invalid SQL, so only the row's existence is checked.
    if (coloane.isEmpty()) {
        scrise = bd.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(IdentificatorSql(tabela), IdentificatorSql(coloanaCheie)),
                           {cheie})
                     .isNull()
            ? 0
            : 1;
    } else {
        for (QString &c : coloane) c += QStringLiteral(" = ?");
        // Bound last, to match the WHERE placeholder after the SET ones.
        p << cheie;
        scrise = bd.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(IdentificatorSql(tabela), coloane.join(u','), IdentificatorSql(coloanaCheie)),
                            p);
    }
    if (scrise == 0) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
    return cheie;
}

Salvare SalveazaRand(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, bool adaugare, qint64 cheie,
                     qint64 maxim, const QString &mesajPlin, const std::function<Valori(Salvare &)> &verifica)
{
    Salvare s;
    try {
        const Valori v = verifica(s);
        if (s.Camp >= 0 || !s.Refuz.isEmpty()) return s;
        Tranzactie t(bd);
        s.Cheie = ScrieRand(bd, tabela, coloanaCheie, adaugare, cheie, maxim, v);
        if (s.Cheie == 0) {
            s.Refuza(mesajPlin, Mesaj::OK | Mesaj::Exclamation);
            return s;
        }
        t.Confirma();
        // Set only after the commit, so Scris, not Cheie, tells whether the row was stored.
        s.Scris = true;
    } catch (const DbEroare &e) {
        s.Esuat(e);
    }
    return s;
}

bool NumeExista(BazaDate &bd, const QString &tabela, const QString &coloanaNume, const QString &coloanaCheie,
                const QString &nume, qint64 cheieProprie)
{
    // "=" with NOCASE: no pattern characters, no wildcards.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE").arg(coloanaCheie, tabela, coloanaNume);
    QVariantList p{nume};
    // When editing, the row's own key is excluded so that keeping its name is no duplicate; a
    // negative key checks all rows.
    if (cheieProprie >= 0) {
        sql += QStringLiteral(" AND %1 <> ?").arg(coloanaCheie);
        p << cheieProprie;
    }
    return !bd.Scalar(sql, p).isNull();
}

bool ExistaRand(BazaDate &bd, const QString &tabela, const QString &coloana, const QVariant &valoare)
{
    return !bd.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(tabela, coloana), {valoare}).isNull();
}

// Selects the row that moved into the deleted one's place, or the new last one: position 4 with 4
// rows left gives 3. An empty list gives -1.
int RandDupaStergere(int pozitie, int ramase)
{
    if (ramase <= 0) return -1;
    if (pozitie < 0) return 0;
    return pozitie < ramase ? pozitie : ramase - 1;
}

qint64 CheieDinText(const QString &text)
{
    return qint64(std::llround(ValoareNumerica(text)));
}

int LungimeColoana(BazaDate &bd, const QString &tabela, const QString &coloana, int implicit)
{
    const int n = bd.TextLength(tabela, coloana);
    return n > 0 ? n : implicit;
}

// Matches by substring, so BIGINT and DECIMAL(10,2) count as numeric.
bool TipNumeric(const QString &tip)
{
    const QString t = tip.trimmed().toUpper();
    if (t.isEmpty()) return false;
    for (const char *n : {"INT", "CURRENCY", "MONEY", "DECIMAL", "NUMERIC", "REAL", "DOUBLE", "FLOAT", "BYTE", "LONG"})
        if (t.contains(QLatin1String(n))) return true;
    return false;
}

} // namespace ProtocolDialog
