/*
 * Checks the stored stock of issues against figures computed from the rows, and takes stock
 * triggers out of a test database. Both removals go through the list SqlDeclansatoare gives, so
 * they follow its names. One drops every trigger listed; the other drops only those whose name
 * marks them as the negative stock note, and its destructor creates them again.
 */
#include "support/StocVerificat.h"

#include "foundation/StocPublicatii.h"

::testing::AssertionResult StocLaZi(BazaDate &bd)
{
    using namespace StocPublicatii;
    const Miscari stocat = CitesteStocat(bd), calculat = CalculeazaDinRanduri(bd);
    if (Diferente(stocat, calculat) == 0) return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure();
    // Joins both sides by issue, so one found on a single side is still listed, with a default
    // Cifre for the other. A missing first line prints as 0.
    std::map<Emisiune, std::pair<Cifre, Cifre>> toate;
    for (const auto &[e, c] : stocat) toate[e].first = c;
    for (const auto &[e, c] : calculat) toate[e].second = c;
    for (const auto &[e, p] : toate)
        if (!(p.first == p.second))
            r << "issue " << std::get<0>(e) << "/" << std::get<1>(e).Afisat().toStdString() << "/" << std::get<2>(e).toStdString() << ": stored "
              << p.first.Intrari << " lines, " << p.first.Stoc << " copies, first line " << p.first.PrimaIntrare.value_or(0) << "; rows "
              << p.second.Intrari << " lines, " << p.second.Stoc << " copies, first line " << p.second.PrimaIntrare.value_or(0) << "\n";
    return r;
}

qint64 StocPastrat(BazaDate &bd, qint64 publicatieId, qint64 nr, const QString &nr2)
{
    return VarLong(bd.Scalar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ?"),
                             {publicatieId, nr, nr2}));
}

void FaraDeclansatoareStoc(BazaDate &bd)
{
    for (const auto &[nume, sql] : StocPublicatii::SqlDeclansatoare())
        bd.Execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + IdentificatorSql(nume));
}

namespace {
bool EsteNotaStocNegativ(const QString &nume) { return nume.contains(QStringLiteral("_StocNegativ_")); }
} // namespace

// Keeps a reference to the database and runs statements on it again in the destructor, so `bd`
// must outlive this object.
FisierVechiStocNegativ::FisierVechiStocNegativ(BazaDate &bd) : m_bd(bd)
{
    for (const auto &[nume, sql] : StocPublicatii::SqlDeclansatoare())
        if (EsteNotaStocNegativ(nume)) m_bd.Execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + IdentificatorSql(nume));
}

namespace {
// What the note holds of the fixture's plain statements before: the stock they noted
// is no longer where the rows written meanwhile left it.
void GolesteNota(BazaDate &bd)
{
    // The table may be absent, and a DELETE on it would then be an error.
    if (bd.TableExists(QStringLiteral("StocNegativ"))) bd.Execute(QStringLiteral("DELETE FROM StocNegativ"));
}
} // namespace

// Empties the note before its triggers return, so they start with no entries from before or during
// this object's life.
FisierVechiStocNegativ::~FisierVechiStocNegativ()
{
    GolesteNota(m_bd);
    for (const auto &[nume, sql] : StocPublicatii::SqlDeclansatoare())
        if (EsteNotaStocNegativ(nume)) {
            // Put back by "Refacere stoc" meanwhile, if the fixture ran it.
            m_bd.Execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + IdentificatorSql(nume));
            // The trigger's own SQL from the list creates it anew, whatever stood under that name.
            m_bd.Execute(sql);
        }
}
