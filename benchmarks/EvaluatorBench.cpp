// The formula evaluator's time against the length of the formula, for the shapes
// of formula that once made it slow. Each benchmark reports its fitted complexity;
// every one should read O(N).
#include "foundation/Evaluator.h"

#include <benchmark/benchmark.h>

namespace {

// A formula of about `lungime` characters: `inceput`, then `pas` repeated.
QString Repetat(const QString &inceput, const QString &pas, qsizetype lungime)
{
    QString f = inceput;
    f.reserve(lungime + pas.size());
    while (f.size() < lungime) f += pas;
    return f;
}

void Ruleaza(benchmark::State &state, const QString &formula)
{
    EvalFunc e;
    for (auto _ : state) benchmark::DoNotOptimize(e.EvalueazaFormula(formula));
    state.SetComplexityN(formula.size());
    state.counters["pasi"] = double(e.Pasi());
}

void Sume(benchmark::State &state) { Ruleaza(state, Repetat(QStringLiteral("1"), QStringLiteral("+1"), state.range(0))); }
void Produse(benchmark::State &state) { Ruleaza(state, Repetat(QStringLiteral("1"), QStringLiteral("*1"), state.range(0))); }
void Impartiri(benchmark::State &state) { Ruleaza(state, Repetat(QStringLiteral("1"), QStringLiteral("/1"), state.range(0))); }
void Puteri(benchmark::State &state) { Ruleaza(state, Repetat(QStringLiteral("1"), QStringLiteral("E1"), state.range(0))); }
void Amestec(benchmark::State &state)
{
    Ruleaza(state, Repetat(QStringLiteral("1"), QStringLiteral("+2*3/4E1-0.5"), state.range(0)));
}
void Grupuri(benchmark::State &state)
{
    // (1+1)*(1+1)*... : many small groups, each put back in place.
    Ruleaza(state, Repetat(QStringLiteral("(1+1)"), QStringLiteral("*(1+1)"), state.range(0)));
}
void Imbricate(benchmark::State &state)
{
    const qsizetype n = state.range(0) / 4;
    Ruleaza(state, QString(n, u'(') + QStringLiteral("1") + Repetat(QString(), QStringLiteral("+1)"), 3 * n));
}

constexpr int64_t Min = 10'000;
constexpr int64_t Max = 320'000;

} // namespace

BENCHMARK(Sume)->RangeMultiplier(2)->Range(Min, Max)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Produse)->RangeMultiplier(2)->Range(Min, Max)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Impartiri)->RangeMultiplier(2)->Range(Min, Max)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Puteri)->RangeMultiplier(2)->Range(Min, Max)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Amestec)->RangeMultiplier(2)->Range(Min, Max)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Grupuri)->RangeMultiplier(2)->Range(Min, Max)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(Imbricate)->RangeMultiplier(2)->Range(Min, Max)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
