#ifndef VIREO_SQLENGINE_RUREXTSQLDATAENGINE_H
#define VIREO_SQLENGINE_RUREXTSQLDATAENGINE_H

#include <vector>

#include "SQLEngine/RURExt/RURExtTableOpenType.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtDataEngineContext;
    class RURExtNativeResultSet;
    class RURExtNativeValueExpression;
    class RURExtProcedure;
    class RURExtResultSet;

    // The data engine through which a data store plugs into the SQL engine,
    // as the algebraic-tree builders reach it: its context and the store's
    // tables, procedures and pass-through objects. A data store derives from
    // it and opens its tables; every other hook has a default. Statement
    // preparation and the data-engine properties come with the engine's
    // statement side.
    class RURExtSqlDataEngine
    {
    public:
        virtual ~RURExtSqlDataEngine();

        // The engine's context, made by CreateContext on the first call and
        // kept; never null.
        RURExtDataEngineContext* GetContext();

        // The named table opened for reading or as a target of a
        // data-changing statement; null when there is no such table.
        virtual Support::SharedPtr<RURExtResultSet> OpenTable(const Support::vireo_wstring& in_catalog,
                                                              const Support::vireo_wstring& in_schema,
                                                              const Support::vireo_wstring& in_table,
                                                              RURExtTableOpenType in_openType) = 0;

        // The named procedure; none here.
        virtual Support::SharedPtr<RURExtProcedure> OpenProcedure(const Support::vireo_wstring& in_catalog,
                                                                  const Support::vireo_wstring& in_schema,
                                                                  const Support::vireo_wstring& in_procedure);

        // A pass-through query; here a RURException "FuncNotSupported".
        virtual Support::SharedPtr<RURExtNativeResultSet> CreateNativeResultSet(
            const Support::vireo_wstring& in_nativeText, const std::vector<Support::vireo_wstring>& in_paramNames);

        // A pass-through value; here a RURException "FuncNotSupported".
        virtual Support::SharedPtr<RURExtNativeValueExpression> CreateNativeValueExpression(
            const Support::vireo_wstring& in_nativeText, const std::vector<Support::vireo_wstring>& in_paramNames);

    protected:
        RURExtSqlDataEngine();

        // A new context for the engine's statement, owned by the caller.
        virtual RURExtDataEngineContext* CreateContext() = 0;

        // Drops the context; the next GetContext makes a new one.
        void ReleaseContext();

    private:
        RURExtSqlDataEngine(const RURExtSqlDataEngine&) = delete;
        RURExtSqlDataEngine& operator=(const RURExtSqlDataEngine&) = delete;

        Support::SharedPtr<RURExtDataEngineContext> m_context;
    };
}
}

#endif
