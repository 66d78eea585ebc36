#include "Support/SqlCTypeMetadata.h"

#include <sqlext.h>

#include "Support/BadPrecisionException.h"

namespace Vireo
{
namespace Support
{
    SqlCTypeMetadata::SqlCTypeMetadata(vireo_int16 in_cType) :
        m_cType(in_cType),
        m_fixedCapacity(0),
        m_octetLength(0),
        m_precision(0),
        m_scale(0),
        m_hasFixedCapacity(false)
    {
    }

    SqlCTypeMetadata::~SqlCTypeMetadata()
    {
    }

    void SqlCTypeMetadata::CheckValidity() const
    {
        if ((SQL_C_NUMERIC == m_cType) && (m_precision < 0))
        {
            VIREO_THROW(BadPrecisionException(SupportError(VE_ERR_PREC_LESS_THAN_ZERO)));
        }
    }
}
}
