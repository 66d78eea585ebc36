/*
 * Keeps the attributes of one ODBC environment, each held either in a map here or, when its id
 * maps to a RUR key, as a property of the RUR environment. Reads and writes share one critical
 * section and one gate: until SQL_ATTR_ODBC_VERSION has been set, every other attribute is refused
 * with a function sequence error. A write finds the type registered for the id, converts the raw
 * value to that type, stores it and then notifies the listeners.
 */
#include "ODBC/EnvironmentAttributes.h"

#include <sqlext.h>

#include "ODBC/Environment.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IEnvironment.h"
#include "RUR/RUREnvProperties.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // Both byte orders of an encoding give the same number, so UTF-16 yields 1 whether little
        // or big endian. An encoding outside the listed ones yields 0.
        vireo_uint32 DriverManagerUnicodeType()
        {
            switch (vireo_wstring::GetDriverManagerEncoding())
            {
            case ENC_UTF8:
                return 2;
            case ENC_UTF16_LE:
            case ENC_UTF16_BE:
                return 1;
            case ENC_UTF32_LE:
            case ENC_UTF32_BE:
                return 3;
            default:
                return 0;
            }
        }
    }

    EnvironmentAttributes::EnvironmentAttributes(Environment* in_environment) :
        Attributes(&in_environment->GetDiagManager()),
        m_environment(in_environment),
        m_isODBCVersionSet(false)
    {
        Initialize();
    }

    // The ODBC version and SQL_ATTR_OUTPUT_NTS get a type but no value, so a read that reaches the
    // map before they are set ends in NoDataException. ATTR_DM_UNICODE_TYPE gets a value but no
    // type here, and SetAttribute throws for an id without a type.
    void EnvironmentAttributes::Initialize()
    {
        m_attributeValues[SQL_ATTR_CONNECTION_POOLING] = AttributeData::MakeNewUInt32AttributeData(0);
        m_attributeValues[SQL_ATTR_CP_MATCH] = AttributeData::MakeNewUInt32AttributeData(0);
        m_attributeValues[ATTR_DM_UNICODE_TYPE] =
            AttributeData::MakeNewUInt32AttributeData(DriverManagerUnicodeType());
        m_attributeTypes[SQL_ATTR_CONNECTION_POOLING] = ATTR_UINT32;
        m_attributeTypes[SQL_ATTR_CP_MATCH] = ATTR_UINT32;
        m_attributeTypes[SQL_ATTR_ODBC_VERSION] = ATTR_INT32;
        m_attributeTypes[SQL_ATTR_OUTPUT_NTS] = ATTR_INT32;
    }

    void EnvironmentAttributes::CheckFunctionSequenceError()
    {
        if (!m_isODBCVersionSet)
        {
            VIREO_THROW(ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, vireo_wstring(L"FuncSeqErr"),
                                       -1, -1));
        }
    }

    // The version is exempt from the sequence check, so it can be asked for at any time. A RUR
    // mapping wins over the map. An object found in the map stays owned by it: SetAttribute
    // deletes it on replacement, so callers must not.
    AttributeData* EnvironmentAttributes::GetAttributeData(SQLINTEGER in_attribute)
    {
        if (SQL_ATTR_ODBC_VERSION != in_attribute)
        {
            CheckFunctionSequenceError();
        }
        RUR::RUREnvPropertyKey key;
        if (RUR::RUREnvProperties::GetInstance().MapEnvAttrKeyToRUREnvPropKey(in_attribute, key))
        {
            return m_environment->GetRUREnvironment()->GetProperty(key);
        }
        auto found = m_attributeValues.find(in_attribute);
        if (m_attributeValues.end() == found)
        {
            VIREO_THROW(NoDataException(vireo_wstring(L"AttrValNotFound")));
        }
        return found->second;
    }

    AttributeData* EnvironmentAttributes::GetAttribute(SQLINTEGER in_attribute)
    {
        CriticalSectionLock lock(m_criticalSection);
        return GetAttributeData(in_attribute);
    }

    void EnvironmentAttributes::GetAttribute(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                             SQLINTEGER in_bufferLength, SQLINTEGER* out_length)
    {
        CriticalSectionLock lock(m_criticalSection);
        // The inner GetAttribute takes the same critical section again on this thread, so the lock
        // has to be re-enterable.
        ExtractAttrData(m_warningListener, GetAttribute(in_attribute), in_bufferLength, out_value,
                        out_length);
    }

    void EnvironmentAttributes::SetAttribute(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                             SQLINTEGER in_length)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_environment->GetLog(), "Vireo::ODBC",
                                        "EnvironmentAttributes", "SetAttribute");
        CriticalSectionLock lock(m_criticalSection);
        if (SQL_ATTR_ODBC_VERSION != in_attribute)
        {
            CheckFunctionSequenceError();
        }
        auto type = m_attributeTypes.find(in_attribute);
        if (m_attributeTypes.end() == type)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"CannotFindAttrType")));
        }
        if (ATTR_WSTRING == type->second)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"AttrTypeNotSupported")));
        }
        // The AutoPtr owns the converted value until one of the stores takes it, so an exception
        // in between, such as a refused version, frees it.
        AutoPtr<AttributeData> value(MakeNewAttrData(in_value, type->second, in_length));
        if (SQL_ATTR_ODBC_VERSION == in_attribute)
        {
            // Checked before it is stored: a refused version must not be
            // read back afterwards.
            const vireo_uint32 version = static_cast<vireo_uint32>(value->GetInt32Value());
            INFO_LOG(m_environment->GetLog(), "Vireo::ODBC", "EnvironmentAttributes", "SetAttribute",
                     "Setting ODBC version to: %u", version);
            m_environment->GetDiagManager().SetODBCVersion(version);
        }
        RUR::RUREnvPropertyKey key;
        if (RUR::RUREnvProperties::GetInstance().MapEnvAttrKeyToRUREnvPropKey(in_attribute, key))
        {
            m_environment->GetRUREnvironment()->SetProperty(key, value.Relinquish());
        }
        else
        {
            // For an id without a value yet, operator[] creates a null slot and the delete does
            // nothing.
            AttributeData*& slot = m_attributeValues[in_attribute];
            delete slot;
            slot = value.Relinquish();
        }
        // Raised only after the value is stored, so a failed first attempt leaves the other
        // attributes locked.
        if (SQL_ATTR_ODBC_VERSION == in_attribute)
        {
            m_isODBCVersionSet = true;
        }
        NotifyAttributeChanged(in_attribute, in_value, in_length);
    }

    // A change reported by another store runs as an ordinary set, with the same checks and its own
    // notification.
    void EnvironmentAttributes::AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                                 SQLINTEGER in_length)
    {
        SetAttribute(in_attribute, in_value, in_length);
    }
}
}
