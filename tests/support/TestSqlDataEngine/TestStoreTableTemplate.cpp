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
        FinishRow();
        // The writer stands on the last row it appended; the table's first
        // reader must start before its first.
        m_table->CloseCursor();
        m_store.Adopt(m_table);
    }

    void TestStoreTableTemplate::AppendRow()
    {
        FinishRow();
        m_table->AppendRow();
        m_hasOpenRow = true;
    }

    void TestStoreTableTemplate::FinishRow()
    {
        // A row left unfinished is one the table drops at the end of the
        // next DML batch on it.
        if (m_hasOpenRow)
        {
            m_hasOpenRow = false;
            m_table->OnFinishRowUpdate();
        }
    }

    bool TestStoreTableTemplate::WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                                           bool in_isDefault)
    {
        return m_table->WriteData(in_column, in_data, in_offset, in_isDefault);
    }
}
}
