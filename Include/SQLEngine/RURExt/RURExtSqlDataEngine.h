#ifndef VIREO_SQLENGINE_RUREXTSQLDATAENGINE_H
#define VIREO_SQLENGINE_RUREXTSQLDATAENGINE_H

#include <map>
#include <vector>

#include "RUR/RURDataEngine.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtTableDropOption.h"
#include "SQLEngine/RURExt/RURExtTableOpenType.h"
#include "SQLEngine/AETree/SESortSpec.h"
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

namespace RUR
{
    class IQueryExecutor;
}

namespace SQLEngine
{
    class AEStatements;
    class IExecutionContext;
    class PSRootParseNode;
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

        // Parses, builds and prepares one statement; the executor is the
        // caller's and keeps the statement's parameters, so that executors of
        // one engine live side by side. Each call registers its markers from
        // an empty list. Parser and builder errors propagate unchanged and
        // leave nothing behind. With tree-log bit 0x01 the built tree goes to
        // "AETree.log" (and with 0x20 also to "AETreePreOptimize.dot").
        Support::AutoPtr<RUR::IQueryExecutor> Prepare(const Support::vireo_wstring& in_sqlQuery,
                                                      bool in_flag) override;

        // A null source gets the engine's default source of the catalog. The
        // result is filtered and, where the catalog has a standard order
        // (BuildMetadataSortSpecs), sorted with the connection's null
        // collation and compression at the time of the call. IDs above 21
        // raise RURException "InvalidMetadataTableID".
        Support::AutoPtr<RUR::IResult> GetMetadataResultImplementation(
            RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
            Support::AutoPtr<RUR::RURMetadataSource> in_source,
            std::vector<RUR::RUROutputMetadataColumn*>& io_outputColumns,
            std::vector<RUR::RURMetadataFilter*>& io_filters) override;

        // Before and after each execution; nothing here.
        virtual void OnBeginExecution(IExecutionContext& in_context);
        virtual void OnExecutionComplete();

        // Table creation; here a RURException "FuncNotSupported".
        virtual Support::AutoPtr<ITableTemplate> BeginCreateTable(Support::SharedPtr<TableSpecification> in_table);
        virtual void CreateTable(Support::SharedPtr<TableSpecification> in_table);

        // Whether OpenTable finds the table for reading; the table is
        // released at once.
        virtual bool DoesTableExist(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                                    const Support::vireo_wstring& in_table);

        // Drops the named table; here a RURException "FuncNotSupported".
        virtual void DropTable(const Support::vireo_wstring& in_catalog, const Support::vireo_wstring& in_schema,
                               const Support::vireo_wstring& in_table, RURExtTableDropOption in_option);

        // With data-engine property 7 "Y", the parse tree goes to
        // "ParseTree.log".
        virtual void OnSqlParsed(const Support::vireo_wstring& in_sqlQuery, PSRootParseNode& in_parseTree);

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

        // The store's helper; none raises RURException "FuncNotSupported"
        // (optional feature not implemented).
        Support::AutoPtr<RURExtMetadataHelper> GetMetadataHelper();

        // The engine's own source of a catalog; those that need the helper
        // raise as GetMetadataHelper does, and a catalog the connection does
        // not support raises "FuncNotSupported" (optional feature not
        // implemented). Other IDs up to 21 have no rows.
        Support::AutoPtr<RUR::RURMetadataSource> CreateDefaultMetadataImplementation(
            RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions);

        // The executor of the prepared statements, prepared; owned by the
        // caller. A failing preparation deletes it. A RURExtQueryExecutor
        // takes the parameters registered with the context when it is made.
        virtual Support::AutoPtr<RUR::IQueryExecutor> CreateQueryExecutor(Support::AutoPtr<AEStatements> in_statements);

        // The standard sort order of a catalog's result, as result-column
        // positions, ascending; empty when the result is not sorted. Looking
        // up the foreign-key restrictions adds empty entries to the map. IDs
        // above 21 raise RURException "InvalidMetadataTableID".
        void BuildMetadataSortSpecs(RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& io_restrictions,
                                    std::vector<SESortSpec>& out_sortSpecs);
        void BuildMetadataSortSpecs(RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& io_restrictions,
                                    bool in_isOLEDB, std::vector<SESortSpec>& out_sortSpecs);

        bool IsDirectExecute() const
        {
            return m_isDirectExecute;
        }

    private:
        RURExtSqlDataEngine(const RURExtSqlDataEngine&) = delete;
        RURExtSqlDataEngine& operator=(const RURExtSqlDataEngine&) = delete;

        std::map<RURExtDataEnginePropertyKey, Support::AttributeData*> m_properties;
        Support::SharedPtr<RURExtDataEngineContext> m_context;
    };
}
}

#endif
