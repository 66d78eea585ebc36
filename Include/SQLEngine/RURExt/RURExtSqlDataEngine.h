#ifndef VIREO_SQLENGINE_RUREXTSQLDATAENGINE_H
#define VIREO_SQLENGINE_RUREXTSQLDATAENGINE_H

#include <map>
#include <vector>

#include "RUR/RURDataEngine.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtTableOpenType.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class AttributeData;
}

namespace SQLEngine
{
    class IExecutionContext;
    class ITableTemplate;
    class RURExtAggregateFunction;
    class RURExtCustomBehaviorProvider;
    class RURExtDataEngineContext;
    class RURExtMetadataHelper;
    class RURExtNativeResultSet;
    class RURExtOperationHandlerFactory;
    class RURExtPassdownInformation;
    class RURExtNativeValueExpression;
    class RURExtProcedure;
    class RURExtResultSet;
    class RURExtScalarFunction;
    class TableSpecification;

    // The data engine through which a data store plugs into the SQL engine:
    // its data-engine properties, its context and the store's tables,
    // procedures and hooks. A data store derives from it, supplies its
    // catalog sources and opens its tables; every other hook has a default.
    // Serves one statement on one thread; no locks.
    class RURExtSqlDataEngine : public RUR::RURDataEngine
    {
    public:
        // The property map starts empty; with in_setDefaults the defaults
        // are stored at once. A null statement raises
        // SEInvalidArgumentException.
        RURExtSqlDataEngine(RUR::IStatement* in_statement, bool in_setDefaults);

        // Deletes every property value and drops the engine's reference to
        // the context.
        ~RURExtSqlDataEngine() override;

        // Before and after each execution; nothing here.
        virtual void OnBeginExecution(IExecutionContext& in_context);
        virtual void OnExecutionComplete();

        // Table creation; here a RURException "FuncNotSupported".
        virtual Support::AutoPtr<ITableTemplate> BeginCreateTable(Support::SharedPtr<TableSpecification> in_table);
        virtual void CreateTable(Support::SharedPtr<TableSpecification> in_table);

        // The stored value, borrowed. A key without a value raises
        // SESqlErrorException "InvalidDataEngineProp" with the key in
        // decimal.
        virtual Support::AttributeData* GetProperty(RURExtDataEnginePropertyKey in_key);

        virtual std::map<RURExtDataEnginePropertyKey, Support::AttributeData*>& GetPropertyMap();

        // Takes in_value over; a value stored before for the key is
        // deleted. Any key is accepted: validity is the callers' business.
        virtual void SetProperty(RURExtDataEnginePropertyKey in_key, Support::AttributeData* in_value);

        // Stores the default of every valid key, in key order: "N" for the
        // switches that are off, "Y" for 3, 5, 10 and 11, 0 for the tree-log
        // flags.
        void SetDefaultPropertyValues();

        // The engine's context, made on the first call and kept for the
        // engine's life; it snapshots the properties at that moment, so set
        // them before.
        RURExtDataEngineContext* GetContext();

        // The named table opened for reading or as a target of a
        // data-changing statement; null when there is no such table.
        virtual Support::SharedPtr<RURExtResultSet> OpenTable(const Support::vireo_wstring& in_catalog,
                                                              const Support::vireo_wstring& in_schema,
                                                              const Support::vireo_wstring& in_table,
                                                              RURExtTableOpenType in_openType) = 0;

        // Whether the named table can be opened for reading; the table is
        // released at once.
        virtual bool DoesTableExist(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                                    const Support::vireo_wstring& in_table);

        // The named aggregate function; none here.
        virtual Support::SharedPtr<RURExtAggregateFunction> OpenAggregateFunction(
            const Support::vireo_wstring& in_name, SESetQuantifier in_setQuantifier, unsigned int in_argCount);

        // The named procedure; none here.
        virtual Support::SharedPtr<RURExtProcedure> OpenProcedure(const Support::vireo_wstring& in_catalog,
                                                                  const Support::vireo_wstring& in_schema,
                                                                  const Support::vireo_wstring& in_procedure);

        // The named scalar function; none here.
        virtual Support::SharedPtr<RURExtScalarFunction> OpenScalarFunction(const Support::vireo_wstring& in_name,
                                                                            unsigned int in_argCount);

        // The operators the data store takes over; none here, so nothing
        // is passed down.
        virtual Support::AutoPtr<RURExtOperationHandlerFactory> CreateOperationHandlerFactory();

        // What may be passed down; here the base, which lets everything
        // through.
        virtual Support::AutoPtr<RURExtPassdownInformation> CreatePassdownInformation();

        // The helper of the default catalog sources; none here.
        virtual Support::AutoPtr<RURExtMetadataHelper> CreateMetadataHelper();

        // The store's hooks, owned by the caller; here a provider of the
        // defaults over the statement's connection.
        virtual RURExtCustomBehaviorProvider* CreateCustomBehaviorProvider();

        // A pass-through query; here a RURException "FuncNotSupported".
        virtual Support::SharedPtr<RURExtNativeResultSet> CreateNativeResultSet(
            const Support::vireo_wstring& in_nativeText, const std::vector<Support::vireo_wstring>& in_paramNames);

        // A pass-through value; here a RURException "FuncNotSupported".
        virtual Support::SharedPtr<RURExtNativeValueExpression> CreateNativeValueExpression(
            const Support::vireo_wstring& in_nativeText, const std::vector<Support::vireo_wstring>& in_paramNames);

    private:
        RURExtSqlDataEngine(const RURExtSqlDataEngine&) = delete;
        RURExtSqlDataEngine& operator=(const RURExtSqlDataEngine&) = delete;

        std::map<RURExtDataEnginePropertyKey, Support::AttributeData*> m_properties;
        Support::SharedPtr<RURExtDataEngineContext> m_context;
    };
}
}

#endif
