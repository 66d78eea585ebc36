#ifndef VIREO_SQLENGINE_ETMOVEREQUEST_H
#define VIREO_SQLENGINE_ETMOVEREQUEST_H

#include "RUR/RURDirection.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // One move of a relational expression: the direction (0 first, 1 last,
    // RUR_DIR_NEXT, 3 prior, 4 absolute, 6 relative) and the offset that
    // absolute and relative moves read. A small value.
    class ETMoveRequest
    {
    public:
        ETMoveRequest(RUR::RURDirection in_direction, vireo_int32 in_offset) :
            m_direction(in_direction), m_offset(in_offset)
        {
        }

        ~ETMoveRequest()
        {
        }

        RUR::RURDirection GetDirection() const
        {
            return m_direction;
        }

        vireo_int32 GetOffset() const
        {
            return m_offset;
        }

    private:
        RUR::RURDirection m_direction;
        vireo_int32 m_offset;
    };
}
}

#endif
