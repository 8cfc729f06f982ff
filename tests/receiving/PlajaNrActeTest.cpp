// Document kinds and number ranges: the kinds of a group and their templates, the
// checks before numbering, taking a number inside a transaction, the invoices' offer
// and take; and the issue text every list writes.
#include "ReceptieComun.h"

#include "receiving/PlajaNrActe.h"
#include "receiving/TextNumar.h"

#include <QFile>

using namespace PlajaNrActe;

namespace {

// Adds no members of its own and only gives these tests a suite name. The ids, names and numbers
// expected below are those of the rows bd() starts with, so changing that starting data means
// changing the tests.
class Plaje : public ReceptieFixture {};

QStringList Nume(const std::vector<TipAct> &t)
{
    // Each kind becomes one "id:name" text, so a single list comparison covers ids, names and
    // order, and a failure prints something readable.
    QStringList r;
    for (const TipAct &a : t) r << QString::number(a.TipActID) + u':' + a.Denumire;
    return r;
}

} // namespace

TEST_F(Plaje, KindsOfAGroupNamesAndTemplates)
{
    EXPECT_EQ(Nume(TipuriGrup(bd(), Grup::ActeFurnizor)), (QStringList{"8:Factura", "9:Aviz de insotire"}));
    EXPECT_EQ(Nume(TipuriGrup(bd(), Grup::Avize)), (QStringList{"3:Aviz de expeditie", "4:Aviz de insotire a marfii"}));
    // Kind 7 is the note's kind; the later tests change its range directly by TipActID = 7.
    EXPECT_EQ(PrimulTip(bd(), Grup::NIR)->TipActID, 7);
    EXPECT_FALSE(PrimulTip(bd(), 99).has_value());
    EXPECT_EQ(DenumireTip(bd(), 2), QStringLiteral("Factura de retur"));
    EXPECT_EQ(DenumireTip(bd(), 99), QString());
    EXPECT_EQ(TipDeducere(bd(), 8), 2);
    EXPECT_EQ(TipDeducere(bd(), 9), 1);
    EXPECT_FALSE(TipDeducere(bd(), 7).has_value());

    const PlajaNrActe::Sablon s = SablonTip(bd(), 4);
    EXPECT_TRUE(s.Gasit);
    EXPECT_EQ(s.Tiparire, 1);
    EXPECT_EQ(s.DenFisier, QStringLiteral("/acte/aviz_clienti.txt"));
    EXPECT_TRUE(SablonTip(bd(), 1).DenFisier.isEmpty());
    EXPECT_FALSE(SablonTip(bd(), 99).Gasit);
    // The file depends on both arguments: with the same kind 5, a 3 gives the return form and a 2
    // the clients' return. An unknown kind is reported through Gasit, not by an exception.
    EXPECT_EQ(SablonRetur(bd(), 3, 5).DenFisier, QStringLiteral("/acte/formular_retur.txt"));
    EXPECT_EQ(SablonRetur(bd(), 2, 5).DenFisier, QStringLiteral("/acte/retur_clienti.txt"));
    EXPECT_FALSE(SablonRetur(bd(), 2, 99).Gasit);
}

TEST_F(Plaje, NoteCheckTableOfRanges)
{
    struct Caz {
        QVariant start, curent, stop;
        bool ok;
        QString eroare;
        QStringList avertismente;
    };
    const QString fara = QStringLiteral("Nu exista Plaja de Numere pentru NIR. Setati din meniul 'Date initiale -> Definire Plaja acte'!");
    const QString sub = QStringLiteral("Nr Curent este mai mic decat Nr Start pentru NIR. Corectati din meniul 'Date initiale -> Definire Plaja acte'!");
    // What is left is NrStop - NrCurent: 5001 - 1 = 5000 still warns, 5002 - 1 = 5001 does not. A
    // counter past the end (10 - 12 = -2) also only warns and Ok stays true, while an empty
    // NrCurent gives the same error as one below NrStart.
    const std::vector<Caz> cazuri = {
        {1, 1, 5001, true, {}, {QStringLiteral("Atentie! Au mai ramas in Plaja de Serii 5000 numere pentru NIR!")}},
        {1, 1, 5002, true, {}, {}},
        {10, 10, 999999, true, {}, {}},
        {10, 9, 999999, false, sub, {}},
        {1, QVariant(), 999999, false, sub, {}},
        {1, 12, 10, true, {}, {QStringLiteral("Atentie! Au mai ramas in Plaja de Serii -2 numere pentru NIR!")}},
        // An empty NrStop: a range without an end, never near it.
        {1, 7, QVariant(), true, {}, {}},
        {1, QVariant(), QVariant(), false, sub, {}},
    };
    for (const Caz &c : cazuri) {
        // The range must be set anew for each case and stay the only open one of its kind, because
        // a second open range is itself an error, as checked after the loop.
        PlajaNIR(c.start, c.curent, c.stop);
        const Verificare v = VerificaNIR(bd());
        EXPECT_EQ(v.Ok, c.ok) << c.curent.toString().toStdString();
        EXPECT_EQ(v.Eroare, c.eroare);
        EXPECT_EQ(v.Avertismente, c.avertismente);
        // The number is compared only for a check that passed; in the failing cases the counter
        // may be empty and has no number to compare with.
        if (c.ok) EXPECT_EQ(v.NrCurent, c.curent.toLongLong());
    }

    // Two open ranges, or none, or no kind of the group at all.
    bd().Execute(QStringLiteral("INSERT INTO PlajaNrActe (TipActID, NrStart, NrCurent, NrStop, Inchis) VALUES (7, 1, 1, 99999, 0)"));
    EXPECT_EQ(VerificaNIR(bd()).Eroare, fara);
    bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET Inchis = 1 WHERE TipActID = 7"));
    EXPECT_EQ(VerificaNIR(bd()).Eroare, fara);
    // With Legat = 0 kind 7 no longer belongs to the group. The check then has no kind to name,
    // which is why the expected message has nothing between "pentru" and the full stop.
    bd().Execute(QStringLiteral("UPDATE TipActe SET Legat = 0 WHERE TipActID = 7"));
    const Verificare v = VerificaNIR(bd());
    EXPECT_FALSE(v.Ok);
    EXPECT_EQ(v.Eroare, QStringLiteral("Nu exista Plaja de Numere pentru . Setati din meniul 'Date initiale -> Definire Plaja acte'!"));
}

TEST_F(Plaje, SheetCheckGoesThroughGroupOneAndStopsAtTheFirstFailure)
{
    EXPECT_TRUE(VerificaAvize(bd()).Ok);
    // Kind 3 is left with 100 - 1 = 99 numbers, which warns but passes. Kind 4 gets a second open
    // range on the next line, which fails.
    bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrStop = 100 WHERE TipActID = 3"));
    bd().Execute(QStringLiteral("INSERT INTO PlajaNrActe (TipActID, NrStart, NrCurent, NrStop, Inchis) VALUES (4, 1, 1, 99999, 0)"));
    const Verificare v = VerificaAvize(bd());
    EXPECT_FALSE(v.Ok);
    // The warning gathered for kind 3 survives the failure of kind 4, so a caller can have both an
    // error and warnings to show.
    EXPECT_EQ(v.Avertismente, QStringList{QStringLiteral("Atentie! Au mai ramas in Plaja de Serii 99 numere pentru Aviz de expeditie!")});
    EXPECT_EQ(v.Eroare, QStringLiteral("Nu exista Plaja de Serii pentru Aviz de insotire a marfii. Setati din meniul 'Date "
                                       "initiale -> Definire Plaja acte'!"));

    // Ranges without an end pass silently.
    bd().Execute(QStringLiteral("DELETE FROM PlajaNrActe WHERE TipActID = 4 AND NrStop = 99999"));
    // The delete before this removed only the extra range of kind 4, so both kinds are back to one
    // open range. With no NrStop there is nothing to subtract from, hence no warning.
    bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = 7, NrStop = NULL WHERE TipActID IN (3, 4)"));
    const Verificare fara = VerificaAvize(bd());
    EXPECT_TRUE(fara.Ok) << fara.Eroare.toStdString();
    EXPECT_TRUE(fara.Avertismente.isEmpty()) << fara.Avertismente.join(u'|').toStdString();
}

TEST_F(Plaje, TakingANumberCountsOnlyWhenTheTransactionCommits)
{
    {
        Tranzactie t(bd());
        EXPECT_EQ(IaNumar(bd(), 7), 1);
        // The second call sees the first one's update inside the same open transaction, so two
        // documents numbered together get different numbers.
        EXPECT_EQ(IaNumar(bd(), 7), 2);
    } // rolled back
    EXPECT_EQ(NrCurent(), 1);
    {
        Tranzactie t(bd());
        EXPECT_EQ(IaNumar(bd(), 7), 1);
        t.Confirma();
    }
    // NrCurent holds the next number to give, not the last one given: after 1 is taken and
    // confirmed it reads 2.
    EXPECT_EQ(NrCurent(), 2);
    // The range's other columns stay; a closed range is never touched.
    EXPECT_EQ(Numar(QStringLiteral("SELECT NrStop FROM PlajaNrActe WHERE TipActID = 7")), 999999);
    bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET Inchis = 1 WHERE TipActID = 7"));
    EXPECT_THROW(IaNumar(bd(), 7), DbEroare);
}

TEST_F(Plaje, InvoiceOfferForEitherKind)
{
    // The support number is a global that ends up in every message checked here. It has to be set
    // before the offers are asked for and is cleared at the end of the test, so that later tests
    // in the same process don't inherit it.
    Globale::TelefonSuport = QStringLiteral("0700");
    const QString suport = QStringLiteral("\r\nSunati la 0700!");
    for (qint32 tip : {FacturaClienti, FacturaRetur}) {
        // 105 - 5 = 100 numbers left is still a plain offer; the case with NrCurent = 6 leaves 99
        // and falls under the limit.
        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = 5, NrStop = 105 WHERE TipActID = ?"), {tip});
        OfertaFactura o = OferaNumarFactura(bd(), tip);
        EXPECT_EQ(o.Stare, OfertaFactura::Stare::Ok);
        EXPECT_EQ(o.Numar, 5);
        EXPECT_EQ(o.Serie, tip == 1 ? QStringLiteral("FC") : QStringLiteral("FR"));
        EXPECT_TRUE(o.Mesaj.isEmpty());

        // A range without an end (NrStop empty) has no cut-off.
        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = 7, NrStop = NULL WHERE TipActID = ?"), {tip});
        o = OferaNumarFactura(bd(), tip);
        EXPECT_EQ(o.Stare, OfertaFactura::Stare::Ok);
        EXPECT_EQ(o.Numar, 7);
        EXPECT_FALSE(o.GolesteCasete);
        EXPECT_TRUE(o.Mesaj.isEmpty());
        // Puts the end back, since without one the next case could not run short.
        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrStop = 105 WHERE TipActID = ?"), {tip});

        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = 6 WHERE TipActID = ?"), {tip}); // 99 left
        o = OferaNumarFactura(bd(), tip);
        EXPECT_EQ(o.Stare, OfertaFactura::Stare::PutineNumere);
        EXPECT_TRUE(o.GolesteCasete);
        EXPECT_EQ(o.Mesaj, QStringLiteral("Atentie: mai sunt 100 de numere pana la expirarea plajei de numere factura") + suport);

        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = NULL WHERE TipActID = ?"), {tip});
        o = OferaNumarFactura(bd(), tip);
        EXPECT_EQ(o.Stare, OfertaFactura::Stare::FaraNrCurent);
        EXPECT_FALSE(o.GolesteCasete);
        // The text says "factura clienti" for both kinds of the loop, the return invoice included.
        EXPECT_EQ(o.Mesaj, QStringLiteral("Nu exista setat numarul curent pentru factura clienti.") + suport);

        // NrCurent is still empty from the previous case, so this also fixes the order of the
        // checks: a missing open range is reported before a missing current number.
        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET Inchis = 1 WHERE TipActID = ?"), {tip});
        o = OferaNumarFactura(bd(), tip);
        EXPECT_EQ(o.Stare, OfertaFactura::Stare::FaraPlaja);
        EXPECT_EQ(o.Mesaj, QStringLiteral("Nu exista plaja de numere pentru factura clienti.") + suport);
    }
    Globale::TelefonSuport.clear();
}

TEST_F(Plaje, InvoiceTakeNeedsTheRangesNumber)
{
    // Two open ranges for kind 1: the first one returned numbers.
    bd().Execute(QStringLiteral("INSERT INTO PlajaNrActe (TipActID, Serie, NrStart, NrCurent, NrStop, Inchis) VALUES (1, 'X', 1, 50, 999, 0)"));
    const QString nepotrivit = MesajNepotrivireFactura();
    // Only the range's current number is accepted. "2" would be the next one, "1.5" is not cut
    // down to 1, and text that is no number is refused with the same message.
    for (const char *text : {"2", "", "abc", "1.5"}) {
        Tranzactie t(bd());
        QString mesaj;
        EXPECT_FALSE(IaNumarFactura(bd(), 1, QString::fromLatin1(text), &mesaj)) << text;
        EXPECT_EQ(mesaj, nepotrivit);
    }
    EXPECT_EQ(NrCurent(1), 1) << "a refused number takes nothing";
    {
        Tranzactie t(bd());
        // The text is filled beforehand so that finding it empty proves a successful take clears
        // it. The spaces around the 1 show that the typed text is trimmed.
        QString mesaj = QStringLiteral("x");
        EXPECT_TRUE(IaNumarFactura(bd(), 1, QStringLiteral(" 1 "), &mesaj));
        EXPECT_TRUE(mesaj.isEmpty());
        t.Confirma();
    }
    // Two open ranges stop the note's check, but here the one stored first is used: it moves from
    // 1 to 2 while series X stays at 50.
    EXPECT_EQ(Numar(QStringLiteral("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1 ORDER BY rowid")), 2);
    EXPECT_EQ(Numar(QStringLiteral("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1 AND Serie = 'X'")), 50);

    // An empty NrCurent refuses whatever was typed.
    bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = NULL WHERE TipActID = 2"));
    Tranzactie t(bd());
    // An empty counter is not read as 0, and empty text does not match it either. The message
    // argument may be left out.
    EXPECT_FALSE(IaNumarFactura(bd(), 2, QStringLiteral("0")));
    EXPECT_FALSE(IaNumarFactura(bd(), 2, QString()));
}

TEST_F(Plaje, ACounterPastTheLargestNumberGivesNoNumberAndNeverWraps)
{
    const qint64 ultim = INT64_MAX;
    struct Caz {
        qint64 curent;
        bool dat;
    };
    // The largest number the note's box shows is still given; one past it, and the
    // largest 64-bit counter (whose next value would wrap), are refused.
    for (const Caz &c : {Caz{NumarMaxim - 1, true}, Caz{NumarMaxim, true}, Caz{NumarMaxim + 1, false}, Caz{ultim, false}}) {
        SCOPED_TRACE(c.curent);
        // NrStop is set to the largest 64-bit value so that a refusal for NumarMaxim + 1 comes
        // from the limit on numbers and not from the range's end.
        PlajaNIR(1, c.curent, ultim);
        const Verificare v = VerificaNIR(bd());
        EXPECT_EQ(v.Ok, c.dat);
        EXPECT_EQ(v.Eroare, c.dat ? QString() : MesajPesteMaxim(QStringLiteral("NIR")));
        {
            Tranzactie t(bd());
            if (c.dat) {
                EXPECT_EQ(IaNumar(bd(), 7), c.curent);
                t.Confirma();
            } else {
                EXPECT_THROW(IaNumar(bd(), 7), DbEroare);
            }
        }
        // Giving NumarMaxim leaves the counter at NumarMaxim + 1, which is the state of the third
        // case: the range refuses from then on.
        EXPECT_EQ(NrCurent(), c.dat ? c.curent + 1 : c.curent);

        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = ?, NrStop = ? WHERE TipActID = 1"), {c.curent, ultim});
        const OfertaFactura o = OferaNumarFactura(bd(), 1);
        // The offer has no state of its own for a counter past the limit; it reports PutineNumere
        // even when NrStop is still far away.
        EXPECT_EQ(o.Stare, c.dat ? OfertaFactura::Stare::Ok : OfertaFactura::Stare::PutineNumere);
        Tranzactie t(bd());
        EXPECT_EQ(IaNumarFactura(bd(), 1, QString::number(c.curent)), c.dat);
        // Confirmed after a refusal too, so the unchanged counter read next shows that the refused
        // call wrote nothing, rather than that a rollback undid it. Unlike IaNumar, which throws,
        // this function refuses by returning false.
        t.Confirma();
        EXPECT_EQ(NrCurent(1), c.dat ? c.curent + 1 : c.curent);
    }
    EXPECT_EQ(MesajPesteMaxim(QStringLiteral("NIR")),
              QStringLiteral("Plaja de numere pentru NIR a trecut de 9999999999, cel mai mare numar al unui act. Setati din "
                             "meniul 'Date initiale -> Definire Plaja acte'!"));
}

TEST(TextNumar, IssueTexts)
{
    // zeroGol empties a number 0 only when there is no second part: 0 with "X" still gives "0/X".
    // A null second part counts as an empty one and adds no slash.
    struct Caz {
        QVariant nr, nr2;
        bool zeroGol;
        const char *text;
    } cazuri[] = {
        {12, QString(), false, "12"},       {12, QStringLiteral("A"), false, "12/A"}, {12, QVariant(), false, "12"},
        {0, QString(), false, "0"},         {0, QString(), true, ""},                 {QVariant(), QVariant(), true, ""},
        {0, QStringLiteral("X"), true, "0/X"}, {12, QString(), true, "12"},
    };
    for (const Caz &c : cazuri) EXPECT_EQ(TextNumar(c.nr, c.nr2, c.zeroGol), QString::fromLatin1(c.text)) << c.text;
}

// A firm switching to the program continues its own series with the one command the
// README gives: the invoice window offers the next number of that series, and the
// other kinds keep their ranges as shipped.
TEST_F(Plaje, TheReadmeCommandContinuesAFirmsSeries)
{
    QFile f(QStringLiteral(ZARN_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString comanda;
    // There is no break, so if several lines match, the last one is the command that gets run.
    for (const QString &linie : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (linie.trimmed().startsWith(QStringLiteral("sqlite3 ")) && linie.contains(QStringLiteral("UPDATE PlajaNrActe")))
            comanda = linie;
    ASSERT_FALSE(comanda.isEmpty()) << "the README names no command that sets a range";
    const qsizetype inceput = comanda.indexOf(QLatin1Char('"'));
    const qsizetype sfarsit = comanda.lastIndexOf(QLatin1Char('"'));
    // Covers both bad cases: with no quotes both positions are -1, with a single quote they are
    // equal.
    ASSERT_LT(inceput, sfarsit);
    // Runs what stands between the outer quotes, without them: quotes at 10 and 50 give mid(11,
    // 39), positions 11 to 49. The text goes to the database as written, so any shell escape in it
    // would not be undone.
    bd().Execute(comanda.mid(inceput + 1, sfarsit - inceput - 1));

    const OfertaFactura o = OferaNumarFactura(bd(), 1);
    ASSERT_EQ(o.Stare, OfertaFactura::Stare::Ok) << o.Mesaj.toStdString();
    EXPECT_EQ(o.Serie, QStringLiteral("FC"));
    // This number comes from the README's example command, so the two have to be changed together.
    EXPECT_EQ(o.Numar, 1235);
    // An UPDATE that was not limited to kind 1 would show up here.
    EXPECT_EQ(OferaNumarFactura(bd(), 2).Numar, 1);
    // The shipped ranges of the other kinds pass the checks and number from 1.
    EXPECT_TRUE(VerificaAvize(bd()).Ok);
    EXPECT_TRUE(VerificaNIR(bd()).Ok);
    Tranzactie t(bd());
    EXPECT_EQ(IaNumar(bd(), 3), 1);
}
