#include "SQLEngine/AETree/Relational/AEProcedure.h"

#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "RUR/RURParameterType.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const PROCEDURE_FILE = "AETree/Relational/AEProcedure";

    bool IsOutput(Vireo::RUR::RURParameterType in_type)
    {
        return (Vireo::RUR::RUR_PARAM_OUTPUT == in_type) || (Vireo::RUR::RUR_PARAM_RETURN_VALUE == in_type);
    }

    void RaiseWithNumber(Vireo::SQLEngine::SESqlErrorType in_error, vireo_uint32 in_number)
    {
        const std::vector<vireo_wstring> params(1, NumberConverter::ConvertUInt32ToWString(in_number));
        SETHROW(SESqlErrorException(in_error, params));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEProcedure::AEProcedure(const SharedPtr<RURExtProcedure>& in_procedure, AutoPtr<AEValueList> in_arguments,
                             bool in_hasReturnValue) :
        m_procedure(in_procedure), m_hasReturnValue(in_hasReturnValue)
    {
        if (!in_arguments.IsNull())
        {
            SetArguments(std::move(in_arguments));
        }
        InitializeExpectedArgMetadata();
        Validate();
    }

    AEProcedure::AEProcedure(const AEProcedure& in_other) :
        AERelationalExpr(in_other), m_procedure(in_other.m_procedure), m_hasReturnValue(in_other.m_hasReturnValue)
    {
        if (!in_other.m_arguments.IsNull())
        {
            SetArguments(AutoPtr<AEValueList>(in_other.m_arguments->Clone()));
        }
        InitializeExpectedArgMetadata();
    }

    AEProcedure::~AEProcedure()
    {
    }

    void AEProcedure::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitProcedure(this);
    }

    AEProcedure* AEProcedure::Clone() const
    {
        return new AEProcedure(*this);
    }

    AENodeType AEProcedure::GetNodeType() const
    {
        return AE_NT_RX_PROCEDURE;
    }

    vireo_wstring AEProcedure::GetLogString() const
    {
        return vireo_wstring(L"AEProcedure: ");
    }

    vireo_uint32 AEProcedure::GetChildCount() const
    {
        return m_arguments.IsNull() ? 0 : 1;
    }

    AENode* AEProcedure::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEProcedure*>(this)->GetChild(in_index));
    }

    const AENode* AEProcedure::GetChild(vireo_uint32 in_index) const
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(PROCEDURE_FILE);
        }
        if (m_arguments.IsNull())
        {
            SE_THROW_INVALID_OPR("GetChild", PROCEDURE_FILE);
        }
        return m_arguments.Get();
    }

    void AEProcedure::Validate()
    {
        const size_t parameterCount = m_expectedArgMetadata.size();
        const bool procedureReturns = m_procedure->HasReturnValue();
        // Compared whole; printed as the engine counts parameters.
        const vireo_uint32 expected =
            static_cast<vireo_uint32>(parameterCount) - ((procedureReturns && (0 < parameterCount)) ? 1 : 0);
        vireo_uint32 given = 0;
        if (HasArguments())
        {
            const vireo_uint32 numGivenArgs = m_arguments->GetChildCount();
            given = numGivenArgs;
            if (m_hasReturnValue)
            {
                VIREO_ASSERT(numGivenArgs);
                --given;
            }
        }
        if (expected != given)
        {
            vireo_wstring name;
            m_procedure->GetProcedureName(name);
            std::vector<vireo_wstring> params;
            params.push_back(name);
            params.push_back(NumberConverter::ConvertUInt32ToWString(expected));
            params.push_back(NumberConverter::ConvertUInt32ToWString(given));
            SETHROW(SESqlErrorException(SE_ERR_INVALID_NUM_PROCEDURE_PARAMS, params));
        }
        const std::vector<RURExtParameterMetadata*>* parameters = m_procedure->GetParameters();
        if (nullptr != parameters)
        {
            VIREO_ASSERT(parameters->size() <= VIREO_UINT16_MAX);
            const int offset = GetArgumentOffset(parameters->size());
            for (size_t i = 0; i < parameters->size(); ++i)
            {
                const RURExtParameterMetadata& parameter = *(*parameters)[i];
                if ((RUR::RUR_PARAM_RETURN_VALUE == parameter.GetParameterType()) && !m_hasReturnValue)
                {
                    continue;
                }
                const vireo_uint16 position = static_cast<vireo_uint16>(static_cast<int>(i) + offset);
                const AEValueExpr* argument = m_arguments->GetValueExpr(position);
                if (AE_NT_VX_PARAMETER == argument->GetNodeType())
                {
                    const AEParameter* marker = argument->GetAsParameter();
                    if (!IsOutput(marker->GetParameterType()) && marker->UseDefaultValue() &&
                        !parameter.HasDefaultValue())
                    {
                        RaiseWithNumber(SE_ERR_PARAM_HAS_NO_DEFAULT, static_cast<vireo_uint32>(position) + 1);
                    }
                }
                else if (IsOutput(parameter.GetParameterType()))
                {
                    RaiseWithNumber(SE_ERR_INVALID_OUTPUT_PARAM, position);
                }
            }
        }
        RUR::IResults* results = m_procedure->GetResults();
        if ((nullptr == results) || (1 != results->GetResultsCount()))
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_NUM_RESULT_SETS));
        }
        AERelationalExpr::Validate();
    }

    int AEProcedure::GetArgumentOffset(size_t in_parameterCount)
    {
        const bool procedureReturns = m_procedure->HasReturnValue();
        if (m_hasReturnValue && !procedureReturns)
        {
            // The target matches no parameter.
            VIREO_ASSERT(in_parameterCount < VIREO_UINT16_MAX);
            return 1;
        }
        if (!m_hasReturnValue && procedureReturns)
        {
            VIREO_ASSERT_MSG(0 != in_parameterCount, "%s", "!list->empty()");
            return -1;
        }
        return 0;
    }

    void AEProcedure::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(m_arguments.Get());
    }

    vireo_uint16 AEProcedure::GetColumnCount() const
    {
        RUR::IColumns* columns = GetCurrentResult()->GetSelectColumns();
        if (nullptr == columns)
        {
            AE_THROW_INVALID_AET(PROCEDURE_FILE);
        }
        return columns->GetColumnCount();
    }

    RUR::IColumn* AEProcedure::GetColumn(vireo_uint16 in_index)
    {
        RUR::IColumns* columns = GetCurrentResult()->GetSelectColumns();
        if (nullptr == columns)
        {
            AE_THROW_INVALID_AET(PROCEDURE_FILE);
        }
        return columns->GetColumn(in_index);
    }

    AEProcedure* AEProcedure::GetAsProcedure()
    {
        return this;
    }

    const AEProcedure* AEProcedure::GetAsProcedure() const
    {
        return this;
    }

    void AEProcedure::SetDataNeeded(vireo_uint16, bool)
    {
    }

    bool AEProcedure::HasArguments() const
    {
        return !m_arguments.IsNull() && (0 != m_arguments->GetChildCount());
    }

    AEValueList* AEProcedure::GetArguments() const
    {
        if (m_arguments.IsNull())
        {
            SE_THROW_INVALID_OPR("GetArguments", PROCEDURE_FILE);
        }
        return m_arguments.Get();
    }

    AutoPtr<AEValueList> AEProcedure::TakeArguments()
    {
        if (m_arguments.IsNull())
        {
            SE_THROW_INVALID_OPR("TakeArguments", PROCEDURE_FILE);
        }
        return AutoPtr<AEValueList>(m_arguments.Relinquish());
    }

    void AEProcedure::SetArguments(AutoPtr<AEValueList> in_arguments)
    {
        if (HasArguments())
        {
            if (in_arguments.IsNull())
            {
                SE_THROW_INVALID_ARG(PROCEDURE_FILE);
            }
            SE_THROW_INVALID_OPR("SetArguments", PROCEDURE_FILE);
        }
        if (in_arguments.IsNull())
        {
            SE_THROW_INVALID_ARG(PROCEDURE_FILE);
        }
        m_arguments = std::move(in_arguments);
        m_arguments->SetParent(this);
    }

    const SharedPtr<RURExtProcedure>& AEProcedure::GetProcedure() const
    {
        if (m_procedure.IsNull())
        {
            SE_THROW_INVALID_OPR("GetProcedure", PROCEDURE_FILE);
        }
        return m_procedure;
    }

    Span<const SqlTypeMetadata* const> AEProcedure::GetExpectedArgMetadata() const
    {
        return Span<const SqlTypeMetadata* const>(m_expectedArgMetadata.data(), m_expectedArgMetadata.size());
    }

    RUR::IResult* AEProcedure::GetCurrentResult() const
    {
        VIREO_ASSERT(!m_procedure.IsNull());
        RUR::IResults* results = m_procedure->GetResults();
        VIREO_ASSERT_MSG(nullptr != results, "%s", "m_procedure->GetResults()");
        return results->GetCurrentResult();
    }

    void AEProcedure::InitializeExpectedArgMetadata()
    {
        if (m_procedure.IsNull())
        {
            SE_THROW_INVALID_OPR("InitializeExpectedArgMetadata", PROCEDURE_FILE);
        }
        const std::vector<RURExtParameterMetadata*>* parameters = m_procedure->GetParameters();
        if (nullptr == parameters)
        {
            return;
        }
        VIREO_ASSERT(m_expectedArgMetadata.empty());
        AutoVector<SqlTypeMetadata> expected;
        expected.resize(parameters->size(), nullptr);
        for (const RURExtParameterMetadata* parameter : *parameters)
        {
            const vireo_uint16 paramNumber = parameter->GetParameterNumber();
            if (IsOutput(parameter->GetParameterType()))
            {
                if (parameter->HasDefaultValue())
                {
                    RaiseWithNumber(SE_ERR_INVALID_DEFAULT_PARAM, paramNumber);
                }
                if ((RUR::RUR_PARAM_RETURN_VALUE == parameter->GetParameterType()) && (0 != paramNumber))
                {
                    SETHROW(SESqlErrorException(SE_ERR_INVALID_RETURN_VALUE_INDEX));
                }
            }
            if (paramNumber >= expected.size())
            {
                RaiseWithNumber(SE_ERR_INVALID_PARAM_INDEX, paramNumber);
            }
            if (nullptr != expected[paramNumber])
            {
                RaiseWithNumber(SE_ERR_DUPLICATE_PARAM_INDEX, paramNumber);
            }
            expected[paramNumber] = parameter->GetMetadata()->Clone();
            VIREO_ASSERT_MSG(nullptr != expected[paramNumber], "%s", "m_expectedArgMetadata[paramNumber]");
        }
        m_expectedArgMetadata.swap(expected);
    }
}
}
