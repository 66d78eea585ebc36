/*
 * Hands out two fixed lists of names, one name a call, through one helper that takes the list and
 * its cursor. The table and procedure cursors are separate, so the two kinds may be asked for in
 * any order. Neither cursor is set back, so a second pass needs a new object.
 */
#include "support/TestSqlDataEngine/TestScriptedMetadataHelper.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        bool NextOf(const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_names, std::size_t& io_next,
                    SQLEngine::RURExtMetadataIdentifier& out_identifier)
        {
            // At the end the cursor stays put and out_identifier keeps the caller's old value.
            if (io_next >= in_names.size())
            {
                return false;
            }
            out_identifier = in_names[io_next];
            ++io_next;
            return true;
        }
    }

    TestScriptedMetadataHelper::TestScriptedMetadataHelper(
        const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_tables,
        const std::vector<SQLEngine::RURExtMetadataIdentifier>& in_procedures) :
        m_tables(in_tables),
        m_procedures(in_procedures)
    {
    }

    TestScriptedMetadataHelper::~TestScriptedMetadataHelper()
    {
    }

    bool TestScriptedMetadataHelper::GetNextProcedureName(SQLEngine::RURExtMetadataIdentifier& out_identifier)
    {
        return NextOf(m_procedures, m_nextProcedure, out_identifier);
    }

    bool TestScriptedMetadataHelper::GetNextTableName(SQLEngine::RURExtMetadataIdentifier& out_identifier)
    {
        return NextOf(m_tables, m_nextTable, out_identifier);
    }
}
}
