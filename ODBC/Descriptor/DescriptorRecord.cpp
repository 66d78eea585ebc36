/*
 * Keeps the type fields of a descriptor record in step and checks that they agree. A concise type
 * determines the general type and the interval code, and SetType goes the other way, turning type
 * and code back into a concise type. CheckConsistency validates the type fields together with the
 * metadata and remembers success in m_isConsistent, so that later calls return at once.
 */
#include "ODBC/DescriptorRecord.h"

#include <sqlext.h>

#include "ODBC/DescriptorHelper.h"
#include "RUR/IConnection.h"
#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/BadTypeMetadataException.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/TypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        [[noreturn]] void ThrowInconsistentRecord(const wchar_t* in_key)
        {
            VIREO_THROW(ErrorException(DIAG_INCONSISTENT_DSCPTR_INFO, ODBC_ERROR, vireo_wstring(in_key)));
        }
    }

    // Calls in_connection in the initialiser list, so it must not be null. A new record counts as
    // unchecked.
    DescriptorRecord::DescriptorRecord(RUR::IConnection* in_connection, vireo_int16 in_type,
                                       vireo_int16 in_intervalCode) :
        m_type(in_type),
        m_intervalCode(in_intervalCode),
        m_connection(in_connection),
        m_sqlTypeUtilities(in_connection->GetSqlDataTypeUtilities()),
        m_cTypeUtilities(in_connection->GetSqlCDataTypeUtilities()),
        m_isConsistent(false)
    {
    }

    DescriptorRecord::~DescriptorRecord()
    {
    }

    // SQL_DATETIME and SQL_INTERVAL stand for whole families, so for these two the concise type
    // decides; for general and custom types in_conciseType is not looked at.
    bool DescriptorRecord::IsLegalType(vireo_int16 in_type, vireo_int16 in_conciseType) const
    {
        if (IsLegalGeneralType(in_type) || m_cTypeUtilities->IsSupportedCustomType(in_type) ||
            m_sqlTypeUtilities->IsSupportedCustomType(in_type))
        {
            return true;
        }
        if (SQL_DATETIME == in_type)
        {
            return m_sqlTypeUtilities->IsDatetimeType(in_conciseType);
        }
        if (SQL_INTERVAL == in_type)
        {
            return m_sqlTypeUtilities->IsIntervalType(in_conciseType);
        }
        return false;
    }

    bool DescriptorRecord::IsLegalConciseType(vireo_int16 in_conciseType) const
    {
        return IsLegalGeneralType(in_conciseType) || m_sqlTypeUtilities->IsDatetimeType(in_conciseType) ||
               m_sqlTypeUtilities->IsIntervalType(in_conciseType) ||
               m_cTypeUtilities->IsSupportedCustomType(in_conciseType) ||
               m_sqlTypeUtilities->IsSupportedCustomType(in_conciseType);
    }

    // Writes both members from one concise type so that they agree: 93 gives SQL_DATETIME with
    // code 3, and SQL_INTEGER (4) gives itself with code 0.
    void DescriptorRecord::SetTypeAndIntervalCode(vireo_int16 in_conciseType)
    {
        m_type = DescriptorHelper::GetDescTypeFromConciseType(in_conciseType);
        m_intervalCode = DescriptorHelper::GetIntervalCodeFromConciseType(in_conciseType);
    }

    // The interval code must be in place before a type of SQL_DATETIME or SQL_INTERVAL: with code
    // 3, SQL_DATETIME leads to SetConciseType(93), and without a fitting code the call throws
    // before it changes anything.
    void DescriptorRecord::SetType(vireo_int16 in_type)
    {
        if (SQL_DATETIME == in_type)
        {
            if (!DescriptorHelper::IsDatetimeCode(m_intervalCode))
            {
                ThrowInconsistentRecord(L"InvalidDatetimeCodeIdent");
            }
            SetConciseType(DescriptorHelper::GetConciseTypeForDatetimeSubcode(m_intervalCode));
            return;
        }
        if (SQL_INTERVAL == in_type)
        {
            if (!DescriptorHelper::IsIntervalCode(m_intervalCode))
            {
                ThrowInconsistentRecord(L"InvalidIntervalCode");
            }
            SetConciseType(DescriptorHelper::GetConciseTypeForIntervalSubcode(m_intervalCode));
            return;
        }
        if (!IsLegalGeneralType(in_type))
        {
            ThrowInconsistentRecord(L"IllegalDescType");
        }
        m_type = in_type;
        SetConciseType(in_type);
    }

    void DescriptorRecord::CheckConsistency(vireo_int16 in_conciseType, const TypeMetadata& in_metadata)
    {
        // Whatever changes a field tested below has to clear m_isConsistent, or this return hides
        // the change.
        if (m_isConsistent)
        {
            return;
        }
        if (!IsLegalType(m_type, in_conciseType))
        {
            ThrowInconsistentRecord(L"IllegalDescType");
        }
        if (!IsLegalConciseType(in_conciseType))
        {
            ThrowInconsistentRecord(L"IllegalDescConciseType");
        }
        // The concise type comes from the caller and the code from the record, so a legal type
        // does not prove that the code fits it.
        if ((SQL_DATETIME == m_type) && !DescriptorHelper::IsDatetimeCode(m_intervalCode))
        {
            ThrowInconsistentRecord(L"InvalidDatetimeCodeIdent");
        }
        if ((SQL_INTERVAL == m_type) && !DescriptorHelper::IsIntervalCode(m_intervalCode))
        {
            ThrowInconsistentRecord(L"InvalidIntervalCode");
        }
        // Bad precision or scale gets its own state key, while other metadata errors count as
        // inconsistent information. The diagnostic of the caught exception is passed on, and
        // m_isConsistent stays false after a throw, so the next call checks again.
        try
        {
            in_metadata.CheckValidity();
        }
        catch (const BadPrecisionException& e)
        {
            VIREO_THROW(
                ErrorException(DIAG_INVALID_PRECISION_OR_SCALE, e.GetLocalizableDiagnostic(), -1, -1));
        }
        catch (const BadScaleException& e)
        {
            VIREO_THROW(
                ErrorException(DIAG_INVALID_PRECISION_OR_SCALE, e.GetLocalizableDiagnostic(), -1, -1));
        }
        catch (const BadTypeMetadataException& e)
        {
            VIREO_THROW(
                ErrorException(DIAG_INCONSISTENT_DSCPTR_INFO, e.GetLocalizableDiagnostic(), -1, -1));
        }
        m_isConsistent = true;
    }
}
}
