/*
 * Joins two character values into a result holder by copying their bytes. The functor keeps
 * references to its operand holders and hands them to Concatenate with a unit of one byte;
 * ETAddWCharFunctor calls the same method with its own unit size. The operand holders must
 * therefore outlive the functor. A null on either side makes the result null.
 */
#include "SQLEngine/Executor/ETree/Value/ETAddCharFunctor.h"

#include <cstring>

#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        bool IsZeroUnit(const unsigned char* in_unit, vireo_uint32 in_unitLength)
        {
            for (vireo_uint32 i = 0; i < in_unitLength; ++i)
            {
                if (0 != in_unit[i])
                {
                    return false;
                }
            }
            return true;
        }
    }

    ETAddCharFunctor::ETAddCharFunctor(DataRequest& in_leftData, DataRequest& in_rightData) :
        m_leftData(in_leftData), m_rightData(in_rightData)
    {
    }

    bool ETAddCharFunctor::operator()(DataRequest& io_result)
    {
        return Concatenate(m_leftData, m_rightData, 1, io_result);
    }

    bool ETAddCharFunctor::Concatenate(DataRequest& in_leftData, DataRequest& in_rightData,
                                       vireo_uint32 in_unitLength, DataRequest& io_result)
    {
        SqlData& left = *in_leftData.GetSqlData();
        SqlData& right = *in_rightData.GetSqlData();
        SqlData& result = *io_result.GetSqlData();
        if (left.IsNull() || right.IsNull())
        {
            result.SetNull(true);
            return false;
        }
        const vireo_uint32 length = left.GetLength();
        const vireo_uint32 encodingLength = in_unitLength;
        VIREO_ASSERT(0 == (length % encodingLength));
        const unsigned char* leftBytes = static_cast<const unsigned char*>(left.GetBuffer());
        vireo_uint64 leftLength = length;
        // One trailing zero unit of the left value is dropped, so that a terminator does not land
        // in the middle of the joined text; the right value keeps its own. With one-byte units, a
        // left value of "ab" and a zero byte has length 3, so leftLength becomes 2, and a right
        // value "cd" gives a total of 4.
        if ((0 < length) && IsZeroUnit(leftBytes + length - encodingLength, encodingLength))
        {
            leftLength -= encodingLength;
        }
        const vireo_uint64 rightLength = right.GetLength();
        // Formed in 64 bits so that a sum past the holder's range fails
        // rather than wraps.
        const vireo_uint64 totalLength = leftLength + rightLength;
        VIREO_ASSERT(totalLength <= VIREO_UINT32_MAX);
        result.SetLength(static_cast<vireo_uint32>(totalLength));
        // Fetched after SetLength, so that the pointer belongs to the buffer of the new length.
        // memcpy needs it not to overlap either operand.
        unsigned char* target = static_cast<unsigned char*>(result.GetBuffer());
        if (0 < leftLength)
        {
            std::memcpy(target, leftBytes, static_cast<size_t>(leftLength));
        }
        if (0 < rightLength)
        {
            std::memcpy(target + leftLength, right.GetBuffer(), static_cast<size_t>(rightLength));
        }
        return false;
    }
}
}
