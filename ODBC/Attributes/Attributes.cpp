#include "ODBC/Attributes.h"

#include <algorithm>
#include <cstring>

#include <sqlext.h>

#include "ODBC/ODBCInternalException.h"
#include "ODBC/VireoWStringHelper.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Platform.h"
#include "Support/Vireo.h"
#include "Support/VoidPtrConverter.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    const vireo_wstring OdbcErrInvalidAttrIdent(L"InvalidAttrIdent");

    namespace
    {
        // Writes the value at its own width and reports that width.
        template <typename T>
        void WriteInteger(T in_value, SQLPOINTER out_buffer, SQLINTEGER* out_length)
        {
            if (nullptr != out_buffer)
            {
                std::memcpy(out_buffer, &in_value, sizeof(T));
            }
            if (nullptr != out_length)
            {
                *out_length = static_cast<SQLINTEGER>(sizeof(T));
            }
        }

        AttributeData* MakeNewWStringAttrData(SQLPOINTER in_value, SQLINTEGER in_length)
        {
            Platform* platform = Platform::GetPlatform();
            VIREO_ASSERT(platform);
            AutoPtr<vireo_wstring> text(new vireo_wstring());
            platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                static_cast<const unsigned char*>(in_value), static_cast<vireo_int32>(in_length), true,
                *text, false);
            // Deleted by the maker should it fail.
            return AttributeData::MakeNewWStringAttributeData(text.Relinquish());
        }
    }

    Attributes::Attributes(IWarningListener* in_warningListener) :
        m_warningListener(in_warningListener)
    {
    }

    Attributes::~Attributes()
    {
        for (auto& entry : m_attributeValues)
        {
            delete entry.second;
        }
    }

    void Attributes::StoreValue(SQLINTEGER in_attribute, AttributeData* in_value)
    {
        AutoPtr<AttributeData> value(in_value);
        AttributeData*& slot = m_attributeValues[in_attribute];
        delete slot;
        slot = value.Relinquish();
    }

    void Attributes::UnregisterListener(IAttributeChangedListener* in_listener)
    {
        CriticalSectionLock lock(m_listenersCriticalSection);
        auto found = std::find(m_listeners.begin(), m_listeners.end(), in_listener);
        if (m_listeners.end() != found)
        {
            m_listeners.erase(found);
        }
    }

    void Attributes::RegisterListener(IAttributeChangedListener* in_listener)
    {
        CriticalSectionLock lock(m_listenersCriticalSection);
        if (m_listeners.end() == std::find(m_listeners.begin(), m_listeners.end(), in_listener))
        {
            m_listeners.push_back(in_listener);
        }
    }

    void Attributes::NotifyAttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                            SQLINTEGER in_length)
    {
        CriticalSectionLock lock(m_listenersCriticalSection);
        // By index: a listener of this thread may unregister itself (the
        // lock is re-entrant), which must not leave a dangling iterator.
        for (std::size_t i = 0; i < m_listeners.size(); ++i)
        {
            m_listeners[i]->AttributeChanged(in_attribute, in_value, in_length);
        }
    }

    void Attributes::ExtractAttrData(IWarningListener* in_listener, const AttributeData* in_value,
                                     SQLINTEGER in_bufferLength, SQLPOINTER out_buffer,
                                     SQLINTEGER* out_length)
    {
        switch (in_value->GetType())
        {
        case ATTR_POINTER:
            WriteInteger(reinterpret_cast<SQLPOINTER>(in_value->GetPointerValue()), out_buffer,
                         out_length);
            return;
        case ATTR_INT32:
            WriteInteger(in_value->GetInt32Value(), out_buffer, out_length);
            return;
        case ATTR_UINT32:
            WriteInteger(in_value->GetUInt32Value(), out_buffer, out_length);
            return;
        case ATTR_INT_NATIVE:
            WriteInteger(static_cast<SQLLEN>(in_value->GetIntNativeValue()), out_buffer, out_length);
            return;
        case ATTR_UINT_NATIVE:
            WriteInteger(static_cast<SQLULEN>(in_value->GetUIntNativeValue()), out_buffer,
                         out_length);
            return;
        case ATTR_INT16:
            WriteInteger(in_value->GetInt16Value(), out_buffer, out_length);
            return;
        case ATTR_UINT16:
            WriteInteger(in_value->GetUInt16Value(), out_buffer, out_length);
            return;
        case ATTR_WSTRING:
        {
            // SQLINTEGER is wider than 32 bits on no target, but not always
            // the same type as vireo_int32.
            vireo_int32 length = 0;
            VireoWStringHelper::ExtractWStringForODBCReturnValue(
                in_value->GetWStringValue(), false, static_cast<wchar_t*>(out_buffer),
                static_cast<vireo_int32>(in_bufferLength), &length, in_listener, nullptr);
            if (nullptr != out_length)
            {
                *out_length = static_cast<SQLINTEGER>(length);
            }
            return;
        }
        default:
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"AttrDataTypeNotRecog")));
        }
    }

    AttributeData* Attributes::MakeNewAttrData(SQLPOINTER in_value, AttributeType in_type,
                                               SQLINTEGER in_length)
    {
        switch (in_type)
        {
        case ATTR_POINTER:
            return AttributeData::MakeNewPointerAttributeData(reinterpret_cast<vireo_unsigned_native>(
                VoidPtrConverter::GetHandleFromVoidPtr(in_value)));
        case ATTR_INT32:
            return AttributeData::MakeNewInt32AttributeData(VoidPtrConverter::GetInt32FromVoidPtr(in_value));
        case ATTR_UINT32:
            return AttributeData::MakeNewUInt32AttributeData(
                VoidPtrConverter::GetUInt32FromVoidPtr(in_value));
        case ATTR_INT16:
            return AttributeData::MakeNewInt16AttributeData(VoidPtrConverter::GetInt16FromVoidPtr(in_value));
        case ATTR_UINT16:
            return AttributeData::MakeNewUInt16AttributeData(
                VoidPtrConverter::GetUInt16FromVoidPtr(in_value));
        case ATTR_INT_NATIVE:
            return AttributeData::MakeNewIntNativeAttributeData(
                static_cast<vireo_signed_native>(reinterpret_cast<intptr_t>(in_value)));
        case ATTR_UINT_NATIVE:
            return AttributeData::MakeNewUIntNativeAttributeData(
                static_cast<vireo_unsigned_native>(reinterpret_cast<uintptr_t>(in_value)));
        case ATTR_WSTRING:
            return MakeNewWStringAttrData(in_value, in_length);
        default:
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR,
                                       vireo_wstring(L"AttrTypeNotSupported"), -1, -1));
        }
    }
}
}
