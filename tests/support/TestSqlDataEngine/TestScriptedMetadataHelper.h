#ifndef VIREO_TESTS_TESTSCRIPTEDMETADATAHELPER_H
#define VIREO_TESTS_TESTSCRIPTEDMETADATAHELPER_H

#include <vector>

#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/RURExt/RURExtMetadataIdentifier.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data store's helper that names the tables and procedures it was
    // given, in that order, once each; it counts the names it handed out.
    class TestScriptedMetadataHelper : public SQLEngine::RURExtMetadataHelper
    {
    public:
        TestScriptedMetadataHelper(const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_tables,
                                   const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_procedures);

        ~TestScriptedMetadataHelper() override;

        bool GetNextProcedureName(SQLEngine::RURExtMetadataIdentifier& out_identifier) override;

        bool GetNextTableName(SQLEngine::RURExtMetadataIdentifier& out_identifier) override;

    private:
        std::vector<SQLEngine::RURExtMetadataIdentifier> m_tables;
        std::vector<SQLEngine::RURExtMetadataIdentifier> m_procedures;
        std::size_t m_nextTable = 0;
        std::size_t m_nextProcedure = 0;
    };
}
}

#endif
