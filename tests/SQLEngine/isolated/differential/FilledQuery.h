#ifndef VIREO_TESTS_FILLEDQUERY_H
#define VIREO_TESTS_FILLEDQUERY_H

// A generated query over tables of its family's own, which each case first
// empties and fills with rows of its own: statements that each side runs in
// order, then the query both run and compare.

#include <vector>

#include "DialectSql.h"
#include "QueryGenerator.h"

namespace Differential
{
    struct FilledQuery
    {
        std::vector<Sql> m_fill;
        GeneratedStatement m_query;
    };
}

#endif
