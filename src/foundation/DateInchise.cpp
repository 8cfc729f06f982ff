#include "foundation/DateInchise.h"

#include <map>

namespace DateInchise {

const QString SqlTabela = QStringLiteral("CREATE TABLE DateInchise (DataStart DATE NOT NULL, DataStop DATE NOT NULL)");

const QString MesajEditieArhivata = QStringLiteral(
    "Aparitia a fost arhivata: numarul ei nu mai poate fi dat unei linii de receptie. Alegeti alt numar.");

const QString MesajDeclansator = QStringLiteral(
    "Data este inchisa (Inchidere Data): receptiile, desfasuratoarele, returele, incasarile si platile datelor inchise nu "
    "mai pot fi modificate sau corectate.");

namespace {

const QString kPrefixDateInchise = QStringLiteral("DateInchise_");

// A table whose rows are dated, the column that dates them, the columns whose change
// the closed day would print (its key too: of a day's receipt lines the first by key
// prices the day's deliveries, and the return links name delivery and return lines by
// theirs), and how its archive twin holds a row moved there (empty: the table is not
// archived).
struct TabelaDatata {
    QString Nume, Data;
    QStringList Coloane;  // empty: any write
    QString Arhivat;
};

const std::vector<TabelaDatata> &Tabele()
{
    static const std::vector<TabelaDatata> t{
        {QStringLiteral("DetaliiPublicatie"), QStringLiteral("Data"),
         {QStringLiteral("IntrariID"), QStringLiteral("PublicatieID"), QStringLiteral("Nr"), QStringLiteral("Nr2"), QStringLiteral("FurnizorID"),
          QStringLiteral("Data"), QStringLiteral("Pret"), QStringLiteral("PretAchizitie"), QStringLiteral("CantitateSuma"),
          QStringLiteral("TVA"), QStringLiteral("Comision"), QStringLiteral("CotaRetur")},
         QStringLiteral("SELECT 1 FROM DetaliiPublicatieArhiva A WHERE A.PublicatieID = OLD.PublicatieID AND "
                        "A.IntrariID = OLD.IntrariID")},
        {QStringLiteral("PunctPublicatie"), QStringLiteral("Data"),
         {QStringLiteral("ID"), QStringLiteral("PublicatieID"), QStringLiteral("Nr"), QStringLiteral("Nr2"), QStringLiteral("PunctID"),
          QStringLiteral("ActID"), QStringLiteral("Data"), QStringLiteral("Cantitate"), QStringLiteral("Pret"),
          QStringLiteral("TVA"), QStringLiteral("Comision"), QStringLiteral("CotaRetur")},
         QStringLiteral("SELECT 1 FROM PunctPublicatieArhiva A WHERE A.ID = OLD.ID AND A.PunctID = OLD.PunctID")},
        {QStringLiteral("ReturIesiri"), QStringLiteral("DataCerere"),
         {QStringLiteral("ReturID"), QStringLiteral("PublicatieID"), QStringLiteral("Nr"), QStringLiteral("Nr2"), QStringLiteral("PunctID"),
          QStringLiteral("DataCerere"), QStringLiteral("CotaRetur"), QStringLiteral("Comision"), QStringLiteral("CantitateRetur"),
          QStringLiteral("Returnat"), QStringLiteral("DataRetur")},
         QStringLiteral("SELECT 1 FROM ReturIesiriArhiva A WHERE A.PublicatieID = OLD.PublicatieID AND A.ReturID = OLD.ReturID")},
        {QStringLiteral("Incasari"), QStringLiteral("Data"), {}, {}},
        {QStringLiteral("Plati"), QStringLiteral("Data"), {}, {}},
    };
    return t;
}

// Whether the day `zi` (an SQL expression) lies in a closed period.
QString Inchisa(const QString &zi)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM DateInchise I WHERE date(%1) BETWEEN I.DataStart AND I.DataStop)").arg(zi);
}

QString Ridica(const QString &mesaj = MesajDeclansator) { return QStringLiteral("BEGIN SELECT RAISE(ABORT, '%1'); END").arg(mesaj); }

// A receipt line `r` (NEW) of an issue with a number whose receipt lines the archiving moved.
QString EditieArhivata(const QString &r)
{
    return QStringLiteral("IFNULL(%1.Nr, 0) <> 0 AND EXISTS (SELECT 1 FROM DetaliiPublicatieArhiva A WHERE A.PublicatieID = "
                          "%1.PublicatieID AND A.Nr = %1.Nr AND IFNULL(A.Nr2, '') = IFNULL(%1.Nr2, ''))")
        .arg(r);
}

bool AuColoanele(BazaDate &bd)
{
    for (const TabelaDatata &t : Tabele()) {
        if (!bd.TableExists(t.Nume)) return false;
        const QStringList are = bd.Columns(t.Nume);
        for (const QString &c : t.Coloane + QStringList{t.Data})
            if (!are.contains(c, Qt::CaseInsensitive)) return false;
        if (!t.Arhivat.isEmpty() && !bd.TableExists(t.Nume + QStringLiteral("Arhiva"))) return false;
    }
    return true;
}

} // namespace

std::vector<std::pair<QString, QString>> SqlDeclansatoare()
{
    std::vector<std::pair<QString, QString>> v;
    for (const TabelaDatata &t : Tabele()) {
        const QString nou = QStringLiteral("NEW.") + t.Data, vechi = QStringLiteral("OLD.") + t.Data;
        const auto face = [&](const char *fel, const QString &cand, const QString &conditie) {
            const QString n = kPrefixDateInchise + t.Nume + u'_' + QLatin1String(fel);
            v.emplace_back(n, QStringLiteral("CREATE TRIGGER %1 %2 ON %3 WHEN %4 %5").arg(n, cand, t.Nume, conditie, Ridica()));
        };
        face("Adaugare", QStringLiteral("BEFORE INSERT"), Inchisa(nou));
        face("Stergere", QStringLiteral("BEFORE DELETE"),
             t.Arhivat.isEmpty() ? Inchisa(vechi)
                                 : QStringLiteral("%1 AND NOT EXISTS (%2)").arg(Inchisa(vechi), t.Arhivat));
        if (t.Coloane.isEmpty()) {
            face("Modificare", QStringLiteral("BEFORE UPDATE"), QStringLiteral("(%1 OR %2)").arg(Inchisa(vechi), Inchisa(nou)));
        } else {
            QStringList schimbate;
            for (const QString &c : t.Coloane) schimbate << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c);
            face("Modificare", QStringLiteral("BEFORE UPDATE OF ") + t.Coloane.join(QStringLiteral(", ")),
                 QStringLiteral("(%1 OR %2) AND (%3)").arg(Inchisa(vechi), Inchisa(nou), schimbate.join(QStringLiteral(" OR "))));
        }
    }
    // An archived issue is closed too: no receipt line takes its number again, so that
    // its documents (which read its archived lines) never count copies received later.
    // An issue without a number (0) is the publication's every receipt: it goes on.
    const QString n = kPrefixDateInchise + QStringLiteral("DetaliiPublicatie_EditieArhivata");
    v.emplace_back(n + QStringLiteral("Adaugare"),
                   QStringLiteral("CREATE TRIGGER %1Adaugare BEFORE INSERT ON DetaliiPublicatie WHEN %2 %3")
                       .arg(n, EditieArhivata(QStringLiteral("NEW")), Ridica(MesajEditieArhivata)));
    v.emplace_back(n + QStringLiteral("Modificare"),
                   QStringLiteral("CREATE TRIGGER %1Modificare BEFORE UPDATE OF PublicatieID, Nr, Nr2 ON DetaliiPublicatie WHEN "
                                  "(OLD.PublicatieID IS NOT NEW.PublicatieID OR OLD.Nr IS NOT NEW.Nr OR OLD.Nr2 IS NOT NEW.Nr2) AND %2 %3")
                       .arg(n, EditieArhivata(QStringLiteral("NEW")), Ridica(MesajEditieArhivata)));
    return v;
}

bool AreDeclansatoarele(BazaDate &bd)
{
    return bd.TableExists(QStringLiteral("DateInchise")) && bd.AreDeclansatoarele(kPrefixDateInchise, SqlDeclansatoare());
}

bool Pregateste(BazaDate &bd)
{
    if (AreDeclansatoarele(bd)) return false;
    // A file whose tables lack a column the triggers name gets none: every write of
    // those tables would fail.
    if (!AuColoanele(bd)) return false;
    Tranzactie t(bd);
    if (!bd.TableExists(QStringLiteral("DateInchise"))) bd.Execute(SqlTabela);
    bd.PuneDeclansatoarele(kPrefixDateInchise, SqlDeclansatoare());
    t.Confirma();
    return true;
}

void Inchide(BazaDate &bd, const QDate &start, const QDate &sfarsit)
{
    if (!start.isValid() || !sfarsit.isValid() || sfarsit < start) return;
    bd.Execute(QStringLiteral("INSERT INTO DateInchise (DataStart, DataStop) VALUES (?, ?)"), {start, sfarsit});
}

bool EsteInchisa(BazaDate &bd, const QDate &zi)
{
    return zi.isValid() && VarLong(bd.Scalar(QStringLiteral("SELECT ") + Inchisa(QStringLiteral("?")), {zi})) != 0;
}

} // namespace DateInchise
