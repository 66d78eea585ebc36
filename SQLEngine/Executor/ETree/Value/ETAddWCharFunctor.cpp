/*
 * Joins two wide character values through ETAddCharFunctor's Concatenate, with the unit size taken
 * from the left operand's encoding.
 */
#include "SQLEngine/Executor/ETree/Value/ETAddWCharFunctor.h"

#include "SQLEngine/Executor/ETree/Value/ETAddCharFunctor.h"
#include "Support/DataRequest.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETAddWCharFunctor::ETAddWCharFunctor(DataRequest& in_leftData, DataRequest& in_rightData) :
        m_leftData(in_leftData), m_rightData(in_rightData)
    {
    }

    bool ETAddWCharFunctor::operator()(DataRequest& io_result)
    {
        // In a two-byte encoding the letter a holds one zero byte, so a bytewise terminator test
        // could cut a character in half.
        const vireo_uint32 unit = EncodingInfo::GetNumBytesInCodeUnit(m_leftData.GetSqlData()->GetMetadata()->GetEncoding());
        return ETAddCharFunctor::Concatenate(m_leftData, m_rightData, unit, io_result);
    }
}
}
