#ifndef VIREO_SQLENGINE_RUREXTDATAENGINECONTEXT_H
#define VIREO_SQLENGINE_RUREXTDATAENGINECONTEXT_H

#include <atomic>
#include <map>
#include <vector>

#include "RUR/IMemoryContext.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURStmtPropertyKey.h"
#include "SQLEngine/Executor/ETRowWarnings.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtStatementParameters.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;
    class StatementMemoryContext;
}

namespace Support
{
    class AttributeData;
    class IWarningListener;
    class SqlCDataPool;
    class SqlConverterFactory;
    class SqlDataFactory;
    class SqlDataTypeUtilities;
}

namespace SQLEngine
{
    class AENamedRelationalExpr;
    class AEParameter;
    class AEStatement;
    class AETable;
    class RURExtCustomBehaviorProvider;
    class RURExtSqlDataEngine;

    // What every stage of a statement's life reads of its data engine: the
    // data-engine properties (a snapshot taken when the context is made),
    // the connection and statement properties (copies, taken on first
    // read), the parameters of the statement being built, the data store's
    // hooks and the statement's memory context. Counted: the engine and its
    // executors share it. Used by the statement's thread; only the cancel
    // flag and CreateUniqueIdentifier are for any thread.
    class RURExtDataEngineContext : public RUR::IMemoryContext
    {
    public:
        // Snapshots the engine's properties, takes the engine's provider and
        // initializes it. A null statement raises
        // SEInvalidArgumentException; a statement without a connection, a
        // catalog-name property "Y" without a current catalog, and
        // identifier cases that do not match (both upper, both lower, or
        // both sensitive or mixed) fail the assertion.
        RURExtDataEngineContext(RUR::IStatement* in_statement, RURExtSqlDataEngine* in_dataEngine);

        ~RURExtDataEngineContext() override;

        // The snapshot's value, borrowed. A key without a value raises
        // SESqlErrorException "InvalidDataEngineProp".
        Support::AttributeData* GetProperty(RURExtDataEnginePropertyKey in_key) const;

        // The property as it was at its first read through this context;
        // borrowed.
        Support::AttributeData* GetProperty(RUR::RURConnPropertyKey in_key) const;
        Support::AttributeData* GetProperty(RUR::RURStmtPropertyKey in_key) const;

        // The memory context's live flag; another thread may set it.
        const std::atomic<bool>& IsCanceled() const override;
        void SetIsCanceled(bool in_isCanceled);

        const void* GetQuerySpecificID() const override;

        // Milliseconds; 0 for none.
        vireo_uint32 GetQueryTimeOut() const override;

        // The data store's hooks; owned by the context.
        virtual RURExtCustomBehaviorProvider* GetCustomBehaviorProvider() const;

        RURExtSqlDataEngine* GetDataEngine() const
        {
            return m_dataEngine;
        }

        // The statement's; may be null.
        Support::IWarningListener* GetWarningListener() const
        {
            return m_warningListener;
        }

        // The listener the statement's trees post through, over the one of
        // the execution running them (RURExtExecutorContext).
        ETRowWarnings& GetRowWarnings()
        {
            return m_rowWarnings;
        }

        // The statement the context was made for.
        RUR::IStatement* GetStatement() const
        {
            return m_statement;
        }

        // The objects of the statement's connection.
        Support::SqlCDataPool* GetSqlCDataPool() const;
        Support::SqlConverterFactory* GetSqlConverterFactory() const;
        Support::SqlDataFactory* GetSqlDataFactory() const;
        Support::SqlDataTypeUtilities* GetSqlDataTypeUtilities();

        // The environment's data-access interface.
        vireo_int32 GetDataAccessApi() const;

        // Whether the application asked for ODBC 2 behaviour.
        bool IsODBC2();

        // Whether the application is not an ANSI one.
        bool IsDriverUnicode() const
        {
            return m_isDriverUnicode;
        }

        // The empty-string-is-null property, ignoring case.
        bool IsEmptyStringNull() const
        {
            return m_isEmptyStringNull;
        }

        // The statement's own collections; a null root fails the assertion.
        const std::vector<AETable*>& GetReferencedTables(AEStatement* in_root);
        const std::vector<AENamedRelationalExpr*>& GetReferencedNamedRelations(AEStatement* in_root);

        // 1, 2, 3, ... for the common-table-expression scopes of the
        // statement; a counter that wrapped fails the assertion.
        vireo_uint32 GenerateCommonTableExprScopeID();

        // The SQL type that the data store's type information gives the
        // name, ignoring case; 0 for a name it does not list. The first
        // lookup reads the type information; after an error there the next
        // lookup reads it again.
        vireo_int16 GetSqlTypeForTypeName(const Support::vireo_wstring& in_typeName);

        // 30 characters, a capital letter then capitals and digits, for
        // generated correlation names. Any thread.
        static Support::vireo_wstring CreateUniqueIdentifier();

        // Lists a parameter node of the statement being built (not owned),
        // by the rules of RURExtStatementParameters::Add.
        void AddParameter(AEParameter* in_parameter);

        // The parameters registered since the last take or clear: those of
        // the statement being built. Its executor takes them, so that each
        // prepared statement keeps its own nodes while the engine builds the
        // next; the context is left with none.
        RURExtStatementParameters TakeParameters();

        // Forgets the registered parameters (those of a statement that was
        // not prepared, whose nodes are gone).
        void ClearParameters();

        // Every parameter node, in registration order.
        const std::vector<AEParameter*>& GetParameters() const
        {
            return m_parameters.GetParameters();
        }

        // One node per marker the application binds: element n - 1 is
        // marker n.
        const std::vector<AEParameter*>& GetNonDefaultParameters() const
        {
            return m_parameters.GetNonDefaultParameters();
        }

        // The nodes that stand for a procedure parameter's default value.
        const std::vector<AEParameter*>& GetDefaultParameters() const
        {
            return m_parameters.GetDefaultParameters();
        }

    private:
        RURExtDataEngineContext(const RURExtDataEngineContext&) = delete;
        RURExtDataEngineContext& operator=(const RURExtDataEngineContext&) = delete;

        void CheckIdentifierCases() const;
        void ReadTypeNames();

        typedef std::map<Support::vireo_wstring, vireo_int16, Support::vireo_wstring::CaseInsensitiveComparator>
            TypeNameMap;

        mutable std::map<RUR::RURConnPropertyKey, Support::AutoPtr<Support::AttributeData>> m_connProperties;
        mutable std::map<RUR::RURStmtPropertyKey, Support::AutoPtr<Support::AttributeData>> m_stmtProperties;
        std::map<RURExtDataEnginePropertyKey, Support::AutoPtr<Support::AttributeData>> m_dataEngineProperties;
        TypeNameMap m_typeNames;
        RURExtSqlDataEngine* m_dataEngine;
        Support::IWarningListener* m_warningListener;
        ETRowWarnings m_rowWarnings;
        Support::AutoPtr<RURExtCustomBehaviorProvider> m_provider;
        RUR::IStatement* m_statement;
        Support::SharedPtr<RUR::StatementMemoryContext> m_memoryContext;
        vireo_uint32 m_nextCteScopeId;
        bool m_isDriverUnicode;
        bool m_isEmptyStringNull;
        bool m_isTypeNameMapBuilt;
        RURExtStatementParameters m_parameters;
    };
}
}

#endif
