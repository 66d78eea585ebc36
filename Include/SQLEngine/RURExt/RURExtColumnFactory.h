#ifndef VIREO_SQLENGINE_RUREXTCOLUMNFACTORY_H
#define VIREO_SQLENGINE_RUREXTCOLUMNFACTORY_H

#include "SQLEngine/RURExt/IColumnFactory.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class RURExtSqlDataEngine;

    // The engine's column factory: the type name is looked up in the data
    // engine's type information and its parameters set the length, the
    // precision and scale, or the interval's precisions. A data store
    // derives from it to build some columns its own way.
    class RURExtColumnFactory : public IColumnFactory
    {
    public:
        // The engine is not owned; null fails the assertion.
        explicit RURExtColumnFactory(RURExtSqlDataEngine* in_engine);

        ~RURExtColumnFactory() override;

        // A data store's own column when CreateCustomColumn gives one, else
        // a RURResultSetColumn of the named type. An unknown type name raises
        // SQL error 111, a parameter count the type does not take SQL error
        // 146, both naming the type; a parameter that is no number in range
        // raises the number converter's error, a precision or scale out of
        // the type's range the type's own error. Nothing is left behind.
        RUR::IColumn* CreateColumn(const Support::vireo_wstring& in_catalogName,
                                   const Support::vireo_wstring& in_schemaName,
                                   const Support::vireo_wstring& in_tableName,
                                   const Support::vireo_wstring& in_columnName,
                                   const Support::vireo_wstring& in_typeName,
                                   const std::vector<Support::vireo_wstring>& in_typeParameters,
                                   RUR::RURNullable in_nullable) override;

        // Null: every type is the engine's.
        RUR::IColumn* CreateCustomColumn(const Support::vireo_wstring& in_catalogName,
                                         const Support::vireo_wstring& in_schemaName,
                                         const Support::vireo_wstring& in_tableName,
                                         const Support::vireo_wstring& in_columnName,
                                         const Support::vireo_wstring& in_typeName,
                                         const std::vector<Support::vireo_wstring>& in_typeParameters,
                                         RUR::RURNullable in_nullable) override;

    private:
        RURExtColumnFactory(const RURExtColumnFactory&) = delete;
        RURExtColumnFactory& operator=(const RURExtColumnFactory&) = delete;

        RURExtSqlDataEngine* m_engine;
    };
}
}

#endif
