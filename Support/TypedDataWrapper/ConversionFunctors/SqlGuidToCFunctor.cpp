#include "Support/TypedDataWrapper/ConversionFunctors/SqlGuidToCFunctor.h"

#include <cstring>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/Vireo.h"
#include "Support/ZUZGuid.h"
#include "vireotools.h"

static_assert(16 == sizeof(SQLGUID), "ODBC GUID structure");

namespace Vireo
{
namespace Support
{
    namespace
    {
        const SQLLEN GUID_TEXT_LENGTH = ZUZGuid::TEXT_LENGTH;

        void PostOutOfRange(IConversionListener& in_listener)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        }

        // The whole text and its terminator, or nothing.
        void GuidToChar(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                        IConversionListener& in_listener)
        {
            const SQLLEN capacity = io_targetLength;
            if (capacity <= GUID_TEXT_LENGTH)
            {
                PostOutOfRange(in_listener);
                return;
            }
            if (nullptr != in_target)
            {
                VIREO_ASSERT(in_source);
                char text[ZUZGuid::TEXT_LENGTH + 1];
                static_cast<const ZUZGuid*>(in_source)->ToCharArray(text, true);
                vireo_memcpy(in_target, static_cast<vireo_size_t>(capacity), text, sizeof(text));
            }
            io_targetLength = GUID_TEXT_LENGTH;
        }

        // The same in the driver manager's wide characters; the capacity is
        // read as a magnitude.
        void GuidToWChar(const void* in_source, void* in_target, SQLLEN& io_targetLength,
                         IConversionListener& in_listener, EncodingType in_encoding)
        {
            const SQLLEN capacity = SqlToCCapacityMagnitude(io_targetLength);
            const SQLLEN unit = SqlToCCodeUnitWidth(in_encoding);
            if (capacity < (GUID_TEXT_LENGTH + 1) * unit)
            {
                PostOutOfRange(in_listener);
                return;
            }
            VIREO_ASSERT(in_source);
            char text[ZUZGuid::TEXT_LENGTH + 1];
            static_cast<const ZUZGuid*>(in_source)->ToCharArray(text, false);
            io_targetLength = GUID_TEXT_LENGTH * unit;
            if ((nullptr != in_target) &&
                !WidenSqlToCText(text, ZUZGuid::TEXT_LENGTH, in_target, capacity, in_encoding))
            {
                PostOutOfRange(in_listener);
            }
        }

        // The C structure: Data1, Data2, Data3 and Data4 as they are.
        void GuidToGuid(const void* in_source, void* in_target, SQLLEN& io_targetLength)
        {
            io_targetLength = sizeof(SQLGUID);
            if (nullptr != in_target)
            {
                VIREO_ASSERT(in_source);
                const ZUZGuid& value = *static_cast<const ZUZGuid*>(in_source);
                SQLGUID target;
                target.Data1 = value.Data1;
                target.Data2 = value.Data2;
                target.Data3 = value.Data3;
                memcpy(target.Data4, value.Data4, sizeof(target.Data4));
                memcpy(in_target, &target, sizeof(target));
            }
        }
    }

    void SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_CHAR>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        GuidToChar(in_source, in_target, io_targetLength, in_listener);
    }

    void SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_WCHAR>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        GuidToWChar(in_source, in_target, io_targetLength, in_listener, m_targetEncoding);
    }

    void SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_GUID>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& /* in_listener */) const
    {
        GuidToGuid(in_source, in_target, io_targetLength);
    }
}
}
