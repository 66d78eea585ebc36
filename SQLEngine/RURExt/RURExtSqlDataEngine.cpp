#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"

#include "RUR/IStatement.h"
#include "RUR/RURException.h"
#include "SQLEngine/RURExt/ITableTemplate.h"
#include "SQLEngine/RURExt/RURExtAggregateFunction.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/RURExtScalarFunction.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        [[noreturn]] void ThrowRURExtEngineFunctionNotSupported()
        {
            VIREO_THROW(RUR::RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"FuncNotSupported"), -1, -1));
        }

        RUR::IStatement* CheckedRURExtEngineStatement(RUR::IStatement* in_statement)
        {
            if (nullptr == in_statement)
            {
                SE_THROW_INVALID_ARG("RURExt/RURExtSqlDataEngine");
            }
            return in_statement;
        }
    }

    RURExtSqlDataEngine::RURExtSqlDataEngine(RUR::IStatement* in_statement, bool in_setDefaults) :
        RUR::RURDataEngine(CheckedRURExtEngineStatement(in_statement))
    {
        if (in_setDefaults)
        {
            SetDefaultPropertyValues();
        }
    }

    RURExtSqlDataEngine::~RURExtSqlDataEngine()
    {
        m_context = SharedPtr<RURExtDataEngineContext>();
        for (auto& entry : m_properties)
        {
            delete entry.second;
        }
    }

    AttributeData* RURExtSqlDataEngine::GetProperty(RURExtDataEnginePropertyKey in_key)
    {
        const auto found = m_properties.find(in_key);
        if (m_properties.end() == found)
        {
            ThrowInvalidDataEngineProperty(in_key);
        }
        return found->second;
    }

    std::map<RURExtDataEnginePropertyKey, AttributeData*>& RURExtSqlDataEngine::GetPropertyMap()
    {
        return m_properties;
    }

    void RURExtSqlDataEngine::SetProperty(RURExtDataEnginePropertyKey in_key, AttributeData* in_value)
    {
        AutoPtr<AttributeData> value(in_value);
        AttributeData*& slot = m_properties[in_key];
        if (slot != in_value)
        {
            delete slot;
        }
        slot = value.Relinquish();
    }

    void RURExtSqlDataEngine::SetDefaultPropertyValues()
    {
        for (const RURExtDataEnginePropertyKey key : GetAllDataEngineProperties())
        {
            switch (key)
            {
                case RUREXT_DATAENGINE_TREE_LOG_FLAGS:
                    SetProperty(key, AttributeData::MakeNewUInt32AttributeData(0));
                    break;
                case RUREXT_DATAENGINE_OPTIMIZE_AETREE:
                case RUREXT_DATAENGINE_COALESCE_DUPLICATE_GROUP_BY_EXPRS:
                case RUREXT_DATAENGINE_USE_COVERING_INDEXES:
                case RUREXT_DATAENGINE_WIDEN_PARAMETER_LENGTHS:
                    SetProperty(key, AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"Y")));
                    break;
                default:
                    SetProperty(key, AttributeData::MakeNewWStringAttributeData(vireo_wstring(L"N")));
                    break;
            }
        }
    }

    RURExtDataEngineContext* RURExtSqlDataEngine::GetContext()
    {
        if (m_context.IsNull())
        {
            m_context = new RURExtDataEngineContext(m_statement, this);
        }
        return m_context.Get();
    }

    void RURExtSqlDataEngine::OnBeginExecution(IExecutionContext&)
    {
    }

    void RURExtSqlDataEngine::OnExecutionComplete()
    {
    }

    AutoPtr<ITableTemplate> RURExtSqlDataEngine::BeginCreateTable(SharedPtr<TableSpecification>)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }

    void RURExtSqlDataEngine::CreateTable(SharedPtr<TableSpecification>)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }

    bool RURExtSqlDataEngine::DoesTableExist(const vireo_wstring& in_catalog, const vireo_wstring& in_schema,
                                             const vireo_wstring& in_table)
    {
        return !OpenTable(in_catalog, in_schema, in_table, TABLE_OPEN_READ_ONLY).IsNull();
    }

    SharedPtr<RURExtAggregateFunction> RURExtSqlDataEngine::OpenAggregateFunction(const vireo_wstring&,
                                                                                  SESetQuantifier, unsigned int)
    {
        return SharedPtr<RURExtAggregateFunction>();
    }

    SharedPtr<RURExtScalarFunction> RURExtSqlDataEngine::OpenScalarFunction(const vireo_wstring&, unsigned int)
    {
        return SharedPtr<RURExtScalarFunction>();
    }

    AutoPtr<RURExtOperationHandlerFactory> RURExtSqlDataEngine::CreateOperationHandlerFactory()
    {
        return AutoPtr<RURExtOperationHandlerFactory>();
    }

    AutoPtr<RURExtPassdownInformation> RURExtSqlDataEngine::CreatePassdownInformation()
    {
        return AutoPtr<RURExtPassdownInformation>(new RURExtPassdownInformation());
    }

    AutoPtr<RURExtMetadataHelper> RURExtSqlDataEngine::CreateMetadataHelper()
    {
        return AutoPtr<RURExtMetadataHelper>();
    }

    SharedPtr<RURExtProcedure> RURExtSqlDataEngine::OpenProcedure(const vireo_wstring&, const vireo_wstring&,
                                                                  const vireo_wstring&)
    {
        return SharedPtr<RURExtProcedure>();
    }

    RURExtCustomBehaviorProvider* RURExtSqlDataEngine::CreateCustomBehaviorProvider()
    {
        return new RURExtCustomBehaviorProvider(*m_statement->GetParentConnection());
    }

    SharedPtr<RURExtNativeResultSet> RURExtSqlDataEngine::CreateNativeResultSet(const vireo_wstring&,
                                                                                const std::vector<vireo_wstring>&)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }

    SharedPtr<RURExtNativeValueExpression> RURExtSqlDataEngine::CreateNativeValueExpression(
        const vireo_wstring&, const std::vector<vireo_wstring>&)
    {
        ThrowRURExtEngineFunctionNotSupported();
    }
}
}
