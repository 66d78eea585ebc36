#ifndef VIREO_SQLENGINE_AEINDEXUTILITIES_H
#define VIREO_SQLENGINE_AEINDEXUTILITIES_H

#include <vector>

#include "Support/AutoVector.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AEBooleanExpr;
    class AEIndexablePredicate;
    class AERelationalExpr;

    // The conditions of a filter over a table that an index seek can
    // satisfy.
    class AEIndexUtilities
    {
    public:
        // Appends the predicates found among the conjuncts on columns of the
        // relation: comparisons with a value (bounds on a column paired into
        // ranges), IN lists, LIKE prefixes, IS NULL and NOT (IS NULL). An
        // invalid escape in a LIKE raises its SQL error, leaving what was
        // appended before.
        static void ExtractIndexablePredicates(AERelationalExpr* in_indexedRelation,
                                               const std::vector<AEBooleanExpr*>& in_conjuncts,
                                               Support::AutoVector<AEIndexablePredicate>& out_predicates);

        // Whether a seek may convert a value of in_source to the column type
        // in_target without changing which rows match.
        static bool IsSupportedConversionForIndexing(const Support::SqlTypeMetadata& in_source,
                                                     const Support::SqlTypeMetadata& in_target);
    };
}
}

#endif
