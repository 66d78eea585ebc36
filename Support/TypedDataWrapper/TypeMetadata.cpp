#include "Support/TypeMetadata.h"

namespace Vireo
{
namespace Support
{
    TypeMetadata::TypeMetadata() :
        m_zuzType(ZUZ_C_NOTYPE),
        m_numPrecRadix(0),
        m_length(0),
        m_intervalPrecision(0),
        m_encoding(ENC_INVALID),
        m_isApproximateNumeric(false),
        m_isBinary(false),
        m_isCharacter(false),
        m_isDatetime(false),
        m_isExactNumeric(false),
        m_isInteger(false),
        m_isInterval(false),
        m_isLOB(false),
        m_isTime(false),
        m_isWideCharacter(false)
    {
    }

    TypeMetadata::~TypeMetadata()
    {
    }

    void TypeMetadata::ClearTypeFlags()
    {
        m_isApproximateNumeric = false;
        m_isBinary = false;
        m_isCharacter = false;
        m_isDatetime = false;
        m_isExactNumeric = false;
        m_isInteger = false;
        m_isInterval = false;
        m_isLOB = false;
        m_isTime = false;
        m_isWideCharacter = false;
    }
}
}
