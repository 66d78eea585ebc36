#include "SQLEngine/AETree/Relational/AESetOperation.h"

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESetOperation::AESetOperation(ICoercionHandler* in_handler, AutoPtr<AERelationalExpr> in_left,
                                   AutoPtr<AERelationalExpr> in_right, bool in_isAllOptPresent,
                                   const char* in_file) :
        AEBinaryRelationalExpr(std::move(in_left), std::move(in_right)),
        m_isAllOptPresent(in_isAllOptPresent),
        m_coercionHandler(in_handler),
        m_file(in_file)
    {
    }

    AESetOperation::AESetOperation(const AESetOperation& in_other) :
        AEBinaryRelationalExpr(in_other),
        m_isAllOptPresent(in_other.m_isAllOptPresent),
        m_coercionHandler(in_other.m_coercionHandler),
        m_file(in_other.m_file)
    {
    }

    AESetOperation::~AESetOperation()
    {
    }

    void AESetOperation::InitializeMetadata(AELookupTableCode in_code, SESqlErrorType in_error)
    {
        VIREO_ASSERT(m_coercionHandler);
        m_resultColumns = AEMetadataUtils::GetMetadataColsForSetOperation(
            *m_coercionHandler, *GetLeftOperand(), *GetRightOperand(), in_code, in_error);
    }

    bool AESetOperation::IsEqual(const AENode* in_another) const
    {
        return AEBinaryRelationalExpr::IsEqual(in_another) &&
               (m_isAllOptPresent == static_cast<const AESetOperation*>(in_another)->m_isAllOptPresent);
    }

    vireo_uint16 AESetOperation::GetColumnCount() const
    {
        if (m_resultColumns.IsNull())
        {
            return GetLeftOperand()->GetColumnCount();
        }
        return m_resultColumns->GetColumnCount();
    }

    RUR::IColumn* AESetOperation::GetColumn(vireo_uint16 in_index)
    {
        if (m_resultColumns.IsNull())
        {
            return GetLeftOperand()->GetColumn(in_index);
        }
        if (in_index >= m_resultColumns->GetColumnCount())
        {
            SE_THROW_INVALID_ARG(m_file);
        }
        return m_resultColumns->GetColumn(in_index);
    }

    void AESetOperation::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        GetLeftOperand()->SetDataNeeded(in_column, in_needed);
        GetRightOperand()->SetDataNeeded(in_column, in_needed);
    }
}
}
