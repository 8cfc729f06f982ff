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

namespace ProtocolDialog {

qint64 CheieNoua(const QVariant &celMaiMare, qint64 maxim)
{
    const qint64 cheie = celMaiMare.isNull() ? 1 : VarLong(celMaiMare) + 1;
    return cheie > maxim ? 0 : cheie;
}

qint64 CheieNoua(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, qint64 maxim)
{
    return Chei::Ia(bd, tabela, coloanaCheie, maxim);
}

bool PregatesteScrierea(Recordset &rec, bool adaugare, BazaDate &bd, const QString &tabela,
                        const QString &coloanaCheie, qint64 maxim, const QString &mesajPlin)
{
    if (!adaugare) {
        rec.Edit();
        return true;
    }
    const qint64 cheie = CheieNoua(bd, tabela, coloanaCheie, maxim);
    if (cheie == 0) {
        MsgBox(mesajPlin, Mesaj::OK | Mesaj::Exclamation);
        return false;
    }
    rec.AddNew();
    rec.Set(coloanaCheie, cheie);
    return true;
}

bool NumeExista(BazaDate &bd, const QString &tabela, const QString &coloanaNume, const QString &coloanaCheie,
                const QString &nume, qint64 cheieProprie)
{
    // "=" with NOCASE: no pattern characters, no wildcards.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE").arg(coloanaCheie, tabela, coloanaNume);
    QVariantList p{nume};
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

bool TipNumeric(const QString &tip)
{
    const QString t = tip.trimmed().toUpper();
    if (t.isEmpty()) return false;
    for (const char *n : {"INT", "CURRENCY", "MONEY", "DECIMAL", "NUMERIC", "REAL", "DOUBLE", "FLOAT", "BYTE", "LONG"})
        if (t.contains(QLatin1String(n))) return true;
    return false;
}

} // namespace ProtocolDialog
