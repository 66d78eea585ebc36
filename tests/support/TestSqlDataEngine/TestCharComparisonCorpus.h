#ifndef VIREO_TESTS_TESTCHARCOMPARISONCORPUS_H
#define VIREO_TESTS_TESTCHARCOMPARISONCORPUS_H

#include <vector>

namespace Vireo
{
namespace TestSqlEngine
{
    // Character comparisons and EXISTS over the harness tables t(a, b) =
    // (1,'x'), (2,'y'), (3,NULL) and u(a, c) = (1,1), (1,2), (4,1), kept
    // beside the statement corpus: the outcome is the rows returned, "|"
    // between rows. A row marked engine-specific answers by this engine's
    // own rules (trailing blanks ignored by the collators, empty strings
    // taken as NULL), which another SQL engine need not share: a
    // differential check skips it.
    class TestCharComparisonCorpus
    {
    public:
        struct Entry
        {
            const char* m_sql;
            const char* m_outcome;
            // With data-engine property 0 ("empty strings are NULL") set.
            bool m_emptyStringIsNull;
            bool m_engineSpecific;
        };

        static const std::vector<Entry>& CharComparisonsAndExists()
        {
            static const std::vector<Entry> entries = {
                { "SELECT a FROM t WHERE b >= 'y'", "2", false, false },
                { "SELECT a FROM t WHERE b < 'y'", "1", false, false },
                { "SELECT a FROM t WHERE b = 'y  '", "2", false, true },
                { "SELECT a FROM t WHERE b <= ''", "", false, false },
                { "SELECT a FROM t WHERE b <= ''", "3", true, true },
                { "SELECT a FROM t WHERE EXISTS (SELECT c FROM u WHERE c = 2)", "1|2|3", false, false },
                { "SELECT a FROM t WHERE EXISTS (SELECT c FROM u WHERE c = 5)", "", false, false },
            };
            return entries;
        }
    };
}
}

#endif
