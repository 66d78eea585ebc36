/*
 * Declares a pass-through column factory and the record it writes for a logged call. The factory
 * owns the one it wraps but only refers to the log, so a test can hand the factory to an engine
 * and still read the entries from its own vector.
 */
#ifndef VIREO_TESTS_TESTRECORDINGCOLUMNFACTORY_H
#define VIREO_TESTS_TESTRECORDINGCOLUMNFACTORY_H

#include <string>
#include <vector>

#include "RUR/RURNullable.h"
#include "SQLEngine/RURExt/IColumnFactory.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // One CreateColumn call as the column factory received it, UTF-8.
    struct ColumnFactoryCall
    {
        std::string m_catalog;
        std::string m_schema;
        std::string m_table;
        std::string m_column;
        std::string m_typeName;
        std::vector<std::string> m_parameters;
        // Has no initial value, unlike the strings, which start empty. Code that makes an entry
        // must set it before reading or copying the entry, as CreateColumn does.
        RUR::RURNullable m_nullable;
    };

    // A column factory that logs every call with all its arguments, then
    // hands it to the factory it wraps.
    class TestRecordingColumnFactory : public SQLEngine::IColumnFactory
    {
    public:
        // Takes in_inner; the log is borrowed and outlives the factory.
        TestRecordingColumnFactory(SQLEngine::IColumnFactory* in_inner, std::vector<ColumnFactoryCall>& io_log);

        ~TestRecordingColumnFactory() override;

        RUR::IColumn* CreateColumn(const Support::vireo_wstring& in_catalogName,
                                   const Support::vireo_wstring& in_schemaName,
                                   const Support::vireo_wstring& in_tableName,
                                   const Support::vireo_wstring& in_columnName,
                                   const Support::vireo_wstring& in_typeName,
                                   const std::vector<Support::vireo_wstring>& in_typeParameters,
                                   RUR::RURNullable in_nullable) override;

        // Forwards to the wrapped factory's method of the same name and adds nothing to the log.
        RUR::IColumn* CreateCustomColumn(const Support::vireo_wstring& in_catalogName,
                                         const Support::vireo_wstring& in_schemaName,
                                         const Support::vireo_wstring& in_tableName,
                                         const Support::vireo_wstring& in_columnName,
                                         const Support::vireo_wstring& in_typeName,
                                         const std::vector<Support::vireo_wstring>& in_typeParameters,
                                         RUR::RURNullable in_nullable) override;

    private:
        // Deletes the wrapped factory together with this one, so the caller must not delete it as
        // well.
        Support::AutoPtr<SQLEngine::IColumnFactory> m_inner;
        // A reference, not a copy: entries show up in the caller's vector at once.
        std::vector<ColumnFactoryCall>& m_log;
    };
}
}

#endif
