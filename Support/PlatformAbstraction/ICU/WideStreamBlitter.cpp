/*
 * Copies source bytes unchanged into the target. Both entry points work out the room left in the
 * target and pass it to Copy, which moves the smaller of that room and the remaining source and
 * records the progress in the state inherited from the base class. The terminated path keeps one
 * code unit of room back for the terminator.
 */
#include "Support/PlatformAbstraction/ICU/WideStreamBlitter.h"

#include <cstring>

namespace Vireo
{
namespace Support
{
    WideStreamBlitter::WideStreamBlitter(EncodingType in_sourceEnc, EncodingType in_targetEnc,
                                         bool in_nulTerminate)
        : AbstractWideStreamConverter(in_sourceEnc, in_targetEnc, in_nulTerminate)
    {
    }

    WideStreamBlitter::~WideStreamBlitter()
    {
    }

    void WideStreamBlitter::DoConvert()
    {
        const vireo_int64 room = (m_targetStart + m_targetLength) - m_targetPtr;
        if (room < 0)
        {
            RaiseError(L"InvalidBuffPos", std::vector<vireo_wstring>());
        }
        Copy(room);
    }

    void WideStreamBlitter::DoConvertWithNul()
    {
        const vireo_int64 room = (m_targetStart + m_targetLength) - m_targetPtr;
        if (room < 0)
        {
            RaiseError(L"InvalidBuffPos", std::vector<vireo_wstring>());
        }
        if (room < m_targetCodeUnitSize)
        {
            // Not even the terminator fits, so nothing is written and the output stays pending.
            m_targetFull = true;
            m_outputPending = true;
            return;
        }
        Copy(room - m_targetCodeUnitSize);
        WriteTerminator();
    }

    void WideStreamBlitter::Copy(vireo_int64 in_room)
    {
        const vireo_int64 remaining = (m_sourceStart + m_sourceLength) - m_sourcePtr;
        if (remaining < 0)
        {
            RaiseError(L"InvalidBuffPos", std::vector<vireo_wstring>());
        }
        vireo_int64 count;
        if (remaining > in_room)
        {
            count = in_room;
            m_finishedSource = false;
            m_targetFull = true;
            m_outputPending = true;
        }
        else
        {
            count = remaining;
            m_finishedSource = true;
            // An exact fit sets both flags: 10 remaining bytes in a room of 10 finish the source
            // and fill the target, with no output pending.
            m_targetFull = (remaining == in_room);
            m_outputPending = false;
        }
        if (count > 0)
        {
            memcpy(m_targetPtr, m_sourcePtr, static_cast<vireo_size_t>(count));
        }
        m_sourcePtr += count;
        m_targetPtr += count;
        m_bytesWritten += static_cast<vireo_int32>(count);
    }
}
}
