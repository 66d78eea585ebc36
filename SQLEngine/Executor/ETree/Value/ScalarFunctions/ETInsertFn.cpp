/*
 * Replaces a stretch of a text by another text. RetrieveData fetches the four arguments, turns the
 * start and length into a range that lies within the text, and calls the DeliverInserted overload
 * for the text type: narrow text is composed in the reusable m_resultBuffer, wide text in a
 * temporary string. Positions count characters until UnitOffsetOf turns them into bytes or code
 * units.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETInsertFn.h"

#include <cstdint>
#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    using Vireo::SQLEngine::ETStringFnUtils::NarrowText;

    // Composes in the scratch buffer, which is replaced by one of exactly the
    // needed size only when too small.
    bool DeliverInserted(Vireo::Support::DataRequest& io_request, Vireo::Support::AutoArrayPtr<unsigned char>& io_buffer,
                         const NarrowText& in_text, int64_t in_position, int64_t in_replaced,
                         const NarrowText& in_insert)
    {
        // The character position and count as bytes.
        const size_t position = Vireo::SQLEngine::ETStringFnUtils::UnitOffsetOf(in_text, in_position);
        // The first unit after the replaced stretch. For "abcdef" with position 2, 2 characters
        // replaced and "XYZ" inserted, it is 4, and the result "abXYZef" needs 6 - 2 + 3 = 7
        // bytes.
        const size_t tail = Vireo::SQLEngine::ETStringFnUtils::UnitOffsetOf(in_text, in_position + in_replaced);
        const uint64_t needed = static_cast<uint64_t>(in_text.m_length) - static_cast<uint64_t>(tail - position) +
                                static_cast<uint64_t>(in_insert.m_length);
        // The sum is made in 64 bits, where two 32-bit lengths cannot wrap; the checked cast then
        // refuses a result too long for 32 bits.
        const vireo_uint32 length = VIREO_NUMBER_CAST(vireo_uint32, needed);
        if ((nullptr == io_buffer.Get()) || (io_buffer.GetLength() < length))
        {
            io_buffer.Resize(length, false);
        }
        unsigned char* target = io_buffer.Get();
        // The three copies are skipped when they have nothing to copy, since memcpy must not be
        // given a null pointer even for 0 bytes.
        if (0 != position)
        {
            std::memcpy(target, in_text.m_bytes, position);
        }
        if (0 != in_insert.m_length)
        {
            std::memcpy(target + position, in_insert.m_bytes, in_insert.m_length);
        }
        if (tail < in_text.m_length)
        {
            std::memcpy(target + position + in_insert.m_length, in_text.m_bytes + tail, in_text.m_length - tail);
        }
        return Vireo::SQLEngine::ETStringFnUtils::DeliverBytes(io_request, target, length);
    }

    bool DeliverInserted(Vireo::Support::DataRequest& io_request, Vireo::Support::AutoArrayPtr<unsigned char>&,
                         const vireo_wstring& in_text, int64_t in_position, int64_t in_replaced,
                         const vireo_wstring& in_insert)
    {
        // The character position and count as code units.
        const size_t position = Vireo::SQLEngine::ETStringFnUtils::UnitOffsetOf(in_text, in_position);
        const size_t tail = Vireo::SQLEngine::ETStringFnUtils::UnitOffsetOf(in_text, in_position + in_replaced);
        // Head, inserted text and tail in turn; an empty stretch makes this a plain insertion.
        vireo_wstring result = in_text.Substr(0, static_cast<vireo_int32>(position));
        result += in_insert;
        result += in_text.Substr(static_cast<vireo_int32>(tail));
        return Vireo::SQLEngine::ETStringFnUtils::DeliverWide(io_request, result);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename StringT>
    ETInsertFn<StringT>::ETInsertFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETQuaternaryFnT<unsigned char, int, int, unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    template <typename StringT>
    ETInsertFn<StringT>::~ETInsertFn()
    {
    }

    template <typename StringT>
    vireo_wstring ETInsertFn<StringT>::GetLogString() const
    {
        return vireo_wstring(L"ETInsertFn");
    }


    template <typename StringT>
    bool ETInsertFn<StringT>::RetrieveData(DataRequest& io_request)
    {
        // Each argument is retrieved in a statement of its own, so a NULL in one does not keep the
        // others from being evaluated.
        const bool textIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool startIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        const bool lengthIsNull = ETScalarUtils::RetrieveArgument(*m_thirdArg, m_thirdData);
        const bool insertIsNull = ETScalarUtils::RetrieveArgument(*m_fourthArg, m_fourthData);
        if (textIsNull || startIsNull || lengthIsNull || insertIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        typename ETStringFnUtils::TextOf<StringT>::Type text;
        typename ETStringFnUtils::TextOf<StringT>::Type insert;
        ETStringFnUtils::ReadText(m_firstData, text);
        ETStringFnUtils::ReadText(m_fourthData, insert);
        const int64_t length = ETStringFnUtils::LengthOf(text);
        // The start counts from 1 and the position from 0. Widening comes before the subtraction,
        // so the smallest int does not overflow. A start of 0 or less means the beginning, and one
        // past the end appends.
        const int64_t position = ETStringFnUtils::ClampTo(static_cast<int64_t>(*m_secondTypeData) - 1, 0, length);
        // At most what is left after the position, so that position + replaced stays within the
        // text; a negative length replaces nothing. With 6 characters and position 4, a length of
        // 10 becomes 2.
        const int64_t replaced = ETStringFnUtils::ClampTo(*m_thirdTypeData, 0, length - position);
        return DeliverInserted(io_request, m_resultBuffer, text, position, replaced, insert);
    }

    // The templates are defined in this source file, so the narrow and the wide variant are
    // instantiated here for other files to link against.
    template class ETInsertFn<std::string>;
    template class ETInsertFn<vireo_wstring>;
}
}
