#include "support/TestSqlDataEngine/TestStoreTableTemplate.h"

#include "support/TestSqlDataEngine/TestEngineStore.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestStoreTableTemplate::TestStoreTableTemplate(TestEngineStore& io_store,
                                                   const Support::SharedPtr<TestRowTable>& in_table) :
        m_store(io_store), m_table(in_table)
    {
    }

    TestStoreTableTemplate::~TestStoreTableTemplate()
    {
    }

    void TestStoreTableTemplate::Finish()
    {
        m_store.Add(Support::SharedPtr<SQLEngine::RURExtResultSet>(m_table.Get()));
    }

    void TestStoreTableTemplate::AppendRow()
    {
        m_table->AppendRow();
    }

    bool TestStoreTableTemplate::WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                                           bool in_isDefault)
    {
        return m_table->WriteData(in_column, in_data, in_offset, in_isDefault);
    }
}
}
