#ifndef VIREO_TESTS_TESTTYPEDCOMPARISONCORPUS_H
#define VIREO_TESTS_TESTTYPEDCOMPARISONCORPUS_H

#include <vector>

#include "support/TestSqlDataEngine/TestStatementCorpus.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The statement corpus's typed comparisons over the harness tables
    // t(a, b) = (1,'x'), (2,'y'), (3,NULL) and u(a, c) = (1,1), (1,2), (4,1):
    // the outcome is the rows returned, "|" between rows. None depends on
    // the engine's own floating tolerance or string rules, so a differential
    // check may replay them all.
    struct TestTypedComparisonCorpus
    {
        static const std::vector<TestStatementCorpus::Entry>& TypedComparisons()
        {
            static const std::vector<TestStatementCorpus::Entry> entries = {
                { "SELECT a FROM t WHERE a < 3", "1|2" },
                { "SELECT a FROM u WHERE a < c", "1" },
                { "SELECT a FROM t WHERE a >= 2", "2|3" },
                { "SELECT a FROM u WHERE c = a", "1" },
            };
            return entries;
        }
    };
}
}

#endif
