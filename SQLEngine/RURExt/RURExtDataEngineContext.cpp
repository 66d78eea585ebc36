#include "SQLEngine/RURExt/RURExtDataEngineContext.h"

#include <memory>
#include <random>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IEnvironment.h"
#include "RUR/IResult.h"
#include "RUR/IStatement.h"
#include "RUR/RURDirection.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/StatementMemoryContext.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtRNG.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/ConversionResult.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ISqlToCConverter.h"
#include "Support/SqlCData.h"
#include "Support/SqlCDataPool.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Variant.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const wchar_t UNIQUE_IDENTIFIER_ALPHABET[] = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const std::size_t UNIQUE_IDENTIFIER_LENGTH = 30;
        // Letters only for the first character, so the identifier is a
        // regular name.
        const int UNIQUE_IDENTIFIER_FIRST_LETTER = 10;
        const int UNIQUE_IDENTIFIER_LAST_POSITION = 35;

        const vireo_int16 TYPE_INFO_SQL_TYPE_C_TYPE = -15; // SQL_C_SSHORT
        const vireo_uint16 TYPE_INFO_NAME_COLUMN = 0;
        const vireo_uint16 TYPE_INFO_SQL_TYPE_COLUMN = 1;

        // The identifier cases of the connection.
        const vireo_uint16 CONTEXT_IDENTIFIER_CASE_UPPER = 1;
        const vireo_uint16 CONTEXT_IDENTIFIER_CASE_LOWER = 2;

        // Shared by every context of the process, seeded once on first use.
        struct UniqueIdentifierGenerator
        {
            CriticalSection m_lock;
            std::unique_ptr<std::mt19937> m_engine;
        };

        UniqueIdentifierGenerator& GetUniqueIdentifierGenerator()
        {
            // Never destroyed: a thread may still draw while the process ends.
            static UniqueIdentifierGenerator* s_generator = new UniqueIdentifierGenerator();
            return *s_generator;
        }

        bool IsSensitiveOrMixedCase(vireo_uint16 in_case)
        {
            return (CONTEXT_IDENTIFIER_CASE_UPPER != in_case) && (CONTEXT_IDENTIFIER_CASE_LOWER != in_case);
        }

        // A signed 16-bit C buffer from the connection's pool, given back on
        // every path.
        class PooledTypeInfoCData
        {
        public:
            explicit PooledTypeInfoCData(SqlCDataPool& in_pool) :
                m_pool(in_pool), m_data(in_pool.Get(TYPE_INFO_SQL_TYPE_C_TYPE)), m_value(0)
            {
                m_data->SetBuffer(&m_value);
                m_data->SetBufferValid(true);
            }

            ~PooledTypeInfoCData()
            {
                m_data->DetachBuffer();
                m_pool.Release(m_data);
            }

            SqlCData& operator*() const
            {
                return *m_data;
            }

            vireo_int16 GetValue() const
            {
                return m_value;
            }

        private:
            PooledTypeInfoCData(const PooledTypeInfoCData&) = delete;
            PooledTypeInfoCData& operator=(const PooledTypeInfoCData&) = delete;

            SqlCDataPool& m_pool;
            AutoPtr<SqlCData> m_data;
            vireo_int16 m_value;
        };

        // Closes the catalog result on every path; a failure to close is
        // reported unless another error is on its way already.
        class ClosingTypeInfoResult
        {
        public:
            explicit ClosingTypeInfoResult(AutoPtr<RUR::IResult> in_result) :
                m_result(in_result), m_isClosed(false)
            {
            }

            ~ClosingTypeInfoResult()
            {
                if (m_isClosed)
                {
                    return;
                }
                try
                {
                    m_result->CloseCursor();
                }
                catch (...)
                {
                    // The lookup's own error is the one to report.
                }
            }

            void Close()
            {
                m_isClosed = true;
                m_result->CloseCursor();
            }

            RUR::IResult* operator->() const
            {
                return m_result.Get();
            }

        private:
            ClosingTypeInfoResult(const ClosingTypeInfoResult&) = delete;
            ClosingTypeInfoResult& operator=(const ClosingTypeInfoResult&) = delete;

            AutoPtr<RUR::IResult> m_result;
            bool m_isClosed;
        };
    }

    RURExtDataEngineContext::RURExtDataEngineContext(RUR::IStatement* in_statement,
                                                     RURExtSqlDataEngine* in_dataEngine) :
        m_typeNames(vireo_wstring::CaseInsensitiveComparator(vireo_wstring::CASE_FOLD_DOTTED_I_AS_I)),
        m_dataEngine(in_dataEngine),
        m_warningListener(nullptr),
        m_statement(in_statement),
        m_memoryContext((nullptr == in_statement) ? SharedPtr<RUR::StatementMemoryContext>()
                                                  : RUR::StatementMemoryContext::Create(in_statement)),
        m_nextCteScopeId(1),
        m_isDriverUnicode(false),
        m_isEmptyStringNull(false),
        m_isTypeNameMapBuilt(false)
    {
        if (nullptr == in_statement)
        {
            SE_THROW_INVALID_ARG("RURExt/RURExtDataEngineContext");
        }
        VIREO_ASSERT(in_statement->GetParentConnection());
        VIREO_ASSERT(!m_memoryContext.IsNull());
        VIREO_ASSERT(in_dataEngine);

        const AttributeData* catalogName = GetProperty(RUR::RUR_CONN_CATALOG_NAME);
        if ((nullptr != catalogName) && (ATTR_WSTRING == catalogName->GetType()) &&
            catalogName->GetWStringValue().IsEqual(vireo_wstring(L"Y"), true))
        {
            AttributeData* attribute = GetProperty(RUR::RUR_CONN_CURRENT_CATALOG);
            VIREO_ASSERT(attribute);
        }

        for (const auto& entry : in_dataEngine->GetPropertyMap())
        {
            m_dataEngineProperties[entry.first].Reset(entry.second->Clone());
        }

        m_warningListener = in_statement->GetWarningListener();

        m_isDriverUnicode = (0 == GetProperty(RUR::RUR_CONN_ANSI_APP)->GetInt32Value());
        m_isEmptyStringNull =
            GetProperty(RUREXT_DATAENGINE_EMPTY_STRING_IS_NULL)->GetWStringValue().IsEqual(vireo_wstring(L"Y"), false);

        m_provider.Reset(in_dataEngine->CreateCustomBehaviorProvider());
        VIREO_ASSERT(!m_provider.IsNull());
        m_provider->Initialize(*in_dataEngine);
        m_provider->InitializeSupportedConversions();

        CheckIdentifierCases();
    }

    RURExtDataEngineContext::~RURExtDataEngineContext()
    {
    }

    void RURExtDataEngineContext::CheckIdentifierCases() const
    {
        const vireo_uint16 identifierCase = GetProperty(RUR::RUR_CONN_IDENTIFIER_CASE)->GetUInt16Value();
        const vireo_uint16 quotedCase = GetProperty(RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE)->GetUInt16Value();
        VIREO_ASSERT((identifierCase == quotedCase) ||
                     (IsSensitiveOrMixedCase(identifierCase) && IsSensitiveOrMixedCase(quotedCase)));
    }

    AttributeData* RURExtDataEngineContext::GetProperty(RURExtDataEnginePropertyKey in_key) const
    {
        const auto found = m_dataEngineProperties.find(in_key);
        if (m_dataEngineProperties.end() == found)
        {
            ThrowInvalidDataEngineProperty(in_key);
        }
        return found->second.Get();
    }

    AttributeData* RURExtDataEngineContext::GetProperty(RUR::RURConnPropertyKey in_key) const
    {
        const auto found = m_connProperties.find(in_key);
        if (m_connProperties.end() != found)
        {
            return found->second.Get();
        }
        AttributeData* value = m_statement->GetParentConnection()->GetProperty(in_key);
        m_connProperties[in_key].Reset((nullptr == value) ? nullptr : value->Clone());
        return value;
    }

    AttributeData* RURExtDataEngineContext::GetProperty(RUR::RURStmtPropertyKey in_key) const
    {
        const auto found = m_stmtProperties.find(in_key);
        if (m_stmtProperties.end() != found)
        {
            return found->second.Get();
        }
        AttributeData* value = m_statement->GetProperty(in_key);
        m_stmtProperties[in_key].Reset((nullptr == value) ? nullptr : value->Clone());
        return value;
    }

    const std::atomic<bool>& RURExtDataEngineContext::IsCanceled() const
    {
        return m_memoryContext->IsCanceled();
    }

    void RURExtDataEngineContext::SetIsCanceled(bool in_isCanceled)
    {
        m_memoryContext->SetCancelFlag(in_isCanceled);
    }

    const void* RURExtDataEngineContext::GetQuerySpecificID() const
    {
        return m_memoryContext->GetQuerySpecificID();
    }

    vireo_uint32 RURExtDataEngineContext::GetQueryTimeOut() const
    {
        return m_memoryContext->GetQueryTimeOut();
    }

    RURExtCustomBehaviorProvider* RURExtDataEngineContext::GetCustomBehaviorProvider() const
    {
        return m_provider.Get();
    }

    SqlCDataPool* RURExtDataEngineContext::GetSqlCDataPool() const
    {
        return m_statement->GetParentConnection()->GetSqlCDataPool();
    }

    SqlConverterFactory* RURExtDataEngineContext::GetSqlConverterFactory() const
    {
        return m_statement->GetParentConnection()->GetSqlConverterFactory();
    }

    SqlDataFactory* RURExtDataEngineContext::GetSqlDataFactory() const
    {
        return m_statement->GetParentConnection()->GetSqlDataFactory();
    }

    SqlDataTypeUtilities* RURExtDataEngineContext::GetSqlDataTypeUtilities()
    {
        return m_statement->GetParentConnection()->GetSqlDataTypeUtilities();
    }

    vireo_int32 RURExtDataEngineContext::GetDataAccessApi() const
    {
        return m_statement->GetParentConnection()->GetParentEnvironment()->GetProperty(RUR::RUR_ENV_DATA_ACCESS_API)
            ->GetInt32Value();
    }

    bool RURExtDataEngineContext::IsODBC2()
    {
        const vireo_int32 odbcVersion2 = 2;
        return odbcVersion2 == m_statement->GetParentConnection()
                                   ->GetParentEnvironment()
                                   ->GetProperty(RUR::RUR_ENV_ODBC_VERSION)
                                   ->GetInt32Value();
    }

    const std::vector<AETable*>& RURExtDataEngineContext::GetReferencedTables(AEStatement* in_root)
    {
        VIREO_ASSERT(in_root);
        return in_root->GetReferencedTables();
    }

    const std::vector<AENamedRelationalExpr*>& RURExtDataEngineContext::GetReferencedNamedRelations(
        AEStatement* in_root)
    {
        VIREO_ASSERT(in_root);
        return in_root->GetReferencedNamedRelations();
    }

    vireo_uint32 RURExtDataEngineContext::GenerateCommonTableExprScopeID()
    {
        VIREO_ASSERT(m_nextCteScopeId);
        return m_nextCteScopeId++;
    }

    vireo_int16 RURExtDataEngineContext::GetSqlTypeForTypeName(const vireo_wstring& in_typeName)
    {
        if (!m_isTypeNameMapBuilt)
        {
            ReadTypeNames();
            m_isTypeNameMapBuilt = true;
        }
        const auto found = m_typeNames.find(in_typeName);
        return (m_typeNames.end() == found) ? 0 : found->second;
    }

    void RURExtDataEngineContext::ReadTypeNames()
    {
        std::vector<Variant> restrictions;
        restrictions.push_back(Variant(static_cast<vireo_int16>(0)));
        ClosingTypeInfoResult result(m_dataEngine->MakeNewMetadataResult(
            RUR::MDT_TYPE_INFO, restrictions, vireo_wstring(L"\\"), vireo_wstring(L"\""), false));

        RUR::IColumns* columns = result->GetSelectColumns();
        const SqlTypeMetadata* nameType = columns->GetColumn(TYPE_INFO_NAME_COLUMN)->GetMetadata();
        const SqlTypeMetadata* sqlTypeType = columns->GetColumn(TYPE_INFO_SQL_TYPE_COLUMN)->GetMetadata();
        VIREO_ASSERT(GetSqlDataTypeUtilities()->IsAnyCharacterType(nameType->GetSqlType()));
        AutoPtr<SqlData> name = GetSqlDataFactory()->CreateNewSqlData(*nameType);
        AutoPtr<SqlData> sqlType = GetSqlDataFactory()->CreateNewSqlData(*sqlTypeType);

        PooledTypeInfoCData target(*GetSqlCDataPool());
        AutoPtr<ISqlToCConverter> converter =
            GetSqlConverterFactory()->CreateNewSqlToCConverter(*sqlType, *target, m_warningListener);

        while (result->Move(RUR::RUR_DIR_NEXT, 0))
        {
            result->RetrieveData(TYPE_INFO_NAME_COLUMN, name.Get(), 0, RUR::IResult::RETRIEVE_ALL_DATA);
            result->RetrieveData(TYPE_INFO_SQL_TYPE_COLUMN, sqlType.Get(), 0, RUR::IResult::RETRIEVE_ALL_DATA);
            VIREO_ASSERT(!name->IsNull());
            VIREO_ASSERT(!sqlType->IsNull());

            AutoPtr<ConversionResult> outcome(converter->Convert(*sqlType, *target));
            if (!outcome.IsNull())
            {
                VIREO_ASSERT(m_warningListener);
                outcome->Check(*m_warningListener, TYPE_INFO_SQL_TYPE_COLUMN, -1, true);
            }
            const vireo_int16 code = target.GetValue();

            const vireo_wstring typeName =
                (0 == name->GetLength())
                    ? vireo_wstring("")
                    : vireo_wstring(name->GetBuffer(), static_cast<vireo_int32>(name->GetLength()),
                                    nameType->GetEncoding());
            // The first row for a name wins.
            m_typeNames.insert(TypeNameMap::value_type(typeName, code));
        }
        result.Close();
    }

    vireo_wstring RURExtDataEngineContext::CreateUniqueIdentifier()
    {
        UniqueIdentifierGenerator& generator = GetUniqueIdentifierGenerator();
        wchar_t identifier[UNIQUE_IDENTIFIER_LENGTH + 1];
        {
            CriticalSectionLock lock(generator.m_lock);
            if (nullptr == generator.m_engine)
            {
                generator.m_engine.reset(new std::mt19937(RURExtRNG::GetRandomlySeededGenerator()));
            }
            std::uniform_int_distribution<int> firstPositions(UNIQUE_IDENTIFIER_FIRST_LETTER, UNIQUE_IDENTIFIER_LAST_POSITION);
            std::uniform_int_distribution<int> positions(0, UNIQUE_IDENTIFIER_LAST_POSITION);
            identifier[0] = UNIQUE_IDENTIFIER_ALPHABET[firstPositions(*generator.m_engine)];
            for (std::size_t i = 1; i < UNIQUE_IDENTIFIER_LENGTH; ++i)
            {
                identifier[i] = UNIQUE_IDENTIFIER_ALPHABET[positions(*generator.m_engine)];
            }
        }
        identifier[UNIQUE_IDENTIFIER_LENGTH] = L'\0';
        return vireo_wstring(identifier);
    }

    void RURExtDataEngineContext::AddParameter(AEParameter* in_parameter)
    {
        m_parameters.Add(in_parameter);
    }

    RURExtStatementParameters RURExtDataEngineContext::TakeParameters()
    {
        RURExtStatementParameters taken(std::move(m_parameters));
        m_parameters.Clear();
        return taken;
    }

    void RURExtDataEngineContext::ClearParameters()
    {
        m_parameters.Clear();
    }
}
}
