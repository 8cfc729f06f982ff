// The stock terms of a receipt's (or sheet's) issue as the floors read them, beside
// the rows being measured: ?1 the receipt and ?2 the sheet left out of the sums. Shared
// by the day's benchmark and the bare sheet program, which links nothing of ours.
#pragma once

inline const char *const kStocCorelat =
    "(SELECT COALESCE(SUM(CantitateSuma), 0) FROM DetaliiPublicatie X WHERE X.PublicatieID = D.PublicatieID AND X.Nr = D.Nr "
    "AND X.Nr2 = D.Nr2 AND X.Pret = D.Pret AND X.TVA = D.TVA AND X.ReceptieID <> ?1) + "
    "(SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIesiri X WHERE X.PublicatieID = D.PublicatieID AND X.Nr = D.Nr AND "
    "X.Nr2 = D.Nr2) - "
    "(SELECT COALESCE(SUM(Cantitate), 0) FROM PunctPublicatie X WHERE X.PublicatieID = D.PublicatieID AND X.Nr = D.Nr AND "
    "X.Nr2 = D.Nr2 AND X.Pret = D.Pret AND X.TVA = D.TVA AND X.DesfasuratorID <> ?2) - "
    "(SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIntrari X WHERE X.PublicatieID = D.PublicatieID AND X.Nr = D.Nr AND "
    "X.Nr2 = D.Nr2) - "
    "(SELECT COALESCE(SUM(CantitateReturSuma), 0) FROM DetaliiPublicatie X WHERE X.PublicatieID = D.PublicatieID AND X.Nr = D.Nr "
    "AND X.Nr2 = D.Nr2 AND X.Returnat <> 0)";
