/*
 * Column creation passes through to a wrapped factory, and the arguments of each CreateColumn call
 * are first copied as UTF-8 into a log that the caller owns. Custom columns are forwarded without
 * an entry, so the log holds CreateColumn calls alone, in the order they came. The wrapper makes
 * no columns of its own: what the inner factory returns goes straight back to the caller.
 */
#include "support/TestSqlDataEngine/TestRecordingColumnFactory.h"

#include "RUR/IColumn.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestRecordingColumnFactory::TestRecordingColumnFactory(SQLEngine::IColumnFactory* in_inner,
                                                           std::vector<ColumnFactoryCall>& io_log) :
        m_inner(in_inner), m_log(io_log)
    {
    }

    TestRecordingColumnFactory::~TestRecordingColumnFactory()
    {
    }

    RUR::IColumn* TestRecordingColumnFactory::CreateColumn(const vireo_wstring& in_catalogName,
                                                           const vireo_wstring& in_schemaName,
                                                           const vireo_wstring& in_tableName,
                                                           const vireo_wstring& in_columnName,
                                                           const vireo_wstring& in_typeName,
                                                           const std::vector<vireo_wstring>& in_typeParameters,
                                                           RUR::RURNullable in_nullable)
    {
        // The entry is built in full on the stack and appended in one step, so a string conversion
        // that throws leaves no half-filled entry in the log.
        ColumnFactoryCall call;
        call.m_catalog = in_catalogName.GetAsUTF8();
        call.m_schema = in_schemaName.GetAsUTF8();
        call.m_table = in_tableName.GetAsUTF8();
        call.m_column = in_columnName.GetAsUTF8();
        call.m_typeName = in_typeName.GetAsUTF8();
        for (const vireo_wstring& parameter : in_typeParameters)
        {
            call.m_parameters.push_back(parameter.GetAsUTF8());
        }
        call.m_nullable = in_nullable;
        // Logged before the inner factory runs: a request that it answers with an exception is
        // still on record.
        m_log.push_back(call);
        // The original wide strings are passed on, not the UTF-8 copies, so logging cannot alter
        // what the inner factory sees. The returned pointer is neither kept nor freed here.
        return m_inner->CreateColumn(in_catalogName, in_schemaName, in_tableName, in_columnName, in_typeName,
                                     in_typeParameters, in_nullable);
    }

    RUR::IColumn* TestRecordingColumnFactory::CreateCustomColumn(const vireo_wstring& in_catalogName,
                                                                 const vireo_wstring& in_schemaName,
                                                                 const vireo_wstring& in_tableName,
                                                                 const vireo_wstring& in_columnName,
                                                                 const vireo_wstring& in_typeName,
                                                                 const std::vector<vireo_wstring>& in_typeParameters,
                                                                 RUR::RURNullable in_nullable)
    {
        return m_inner->CreateCustomColumn(in_catalogName, in_schemaName, in_tableName, in_columnName, in_typeName,
                                           in_typeParameters, in_nullable);
    }
}
}
