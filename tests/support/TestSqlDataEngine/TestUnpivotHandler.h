#ifndef VIREO_TESTS_TESTUNPIVOTHANDLER_H
#define VIREO_TESTS_TESTUNPIVOTHANDLER_H

#include <string>
#include <vector>

#include "SQLEngine/RURExt/IUnpivotHandler.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The harness's UNPIVOT handler: it records the offer and, when it takes
    // UNPIVOTs, computes the UNPIVOT over the rows of its table (a
    // TestRowTable) into a new in-memory table named "unpivoted", whose
    // INTEGER columns stay INTEGER and whose other columns are VARCHAR. It
    // refuses a table it cannot read.
    class TestUnpivotHandler : public SQLEngine::IUnpivotHandler
    {
    public:
        TestUnpivotHandler(const Support::SharedPtr<SQLEngine::RURExtResultSet>& in_table, bool in_takes,
                           std::vector<std::string>& io_recorder);

        ~TestUnpivotHandler() override;

        Support::SharedPtr<SQLEngine::RURExtResultSet> Passdown(SQLEngine::AEUnpivot* in_node) override;

    private:
        Support::SharedPtr<SQLEngine::RURExtResultSet> m_table;
        bool m_takes;
        std::vector<std::string>& m_recorder;
    };
}
}

#endif
