#include <aws/core/client/CallDeadline.h>

#include <algorithm>
#include <limits>

namespace Aws
{
namespace Client
{
    CallDeadline::CallDeadline(std::chrono::steady_clock::time_point in_at)
        : m_at(in_at), m_isArmed(true), m_hasRunOut(false)
    {
    }

    void CallDeadline::Disarm()
    {
        m_isArmed = false;
    }

    bool CallDeadline::IsArmed() const
    {
        return m_isArmed;
    }

    void CallDeadline::MarkRunOut()
    {
        m_hasRunOut = true;
    }

    bool CallDeadline::HasPassed() const
    {
        return 0 == RemainingMs();
    }

    long CallDeadline::RemainingMs() const
    {
        if (!m_isArmed)
        {
            return -1;
        }
        if (m_hasRunOut)
        {
            return 0;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_at - std::chrono::steady_clock::now()).count();
        // A long is 32 bits on i386.
        return static_cast<long>(std::min<long long>(std::max<long long>(left, 0),
                                                     std::numeric_limits<long>::max()));
    }
}
}
