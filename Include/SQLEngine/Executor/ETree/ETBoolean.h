#ifndef VIREO_SQLENGINE_ETBOOLEAN_H
#define VIREO_SQLENGINE_ETBOOLEAN_H

#include "Support/Vireo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // The three truth values of SQL, in a fixed 32-bit type so that a
    // corrupt value can be held and refused.
    enum ETBooleanValue : vireo_int32
    {
        ET_TRUE = 0,
        ET_FALSE = 1,
        ET_UNKNOWN = 2
    };

    // The three-valued result of a boolean expression, returned by value.
    // It converts to and from ETBooleanValue, so callers compare it with
    // ET_TRUE, ET_FALSE and ET_UNKNOWN.
    class ETBoolean
    {
    public:
        ETBoolean(ETBooleanValue in_value) : m_value(in_value)
        {
        }

        operator ETBooleanValue() const
        {
            return m_value;
        }

        // The three-valued negation: TRUE and FALSE swap, UNKNOWN stays.
        ETBoolean operator!() const
        {
            switch (m_value)
            {
                case ET_TRUE:
                    return ET_FALSE;
                case ET_FALSE:
                    return ET_TRUE;
                case ET_UNKNOWN:
                    return ET_UNKNOWN;
            }
            VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(m_value));
            return ET_UNKNOWN;
        }

    private:
        ETBooleanValue m_value;
    };

    // The same on a bare value, so that !ET_TRUE is FALSE rather than the
    // built-in negation of 0.
    inline ETBoolean operator!(ETBooleanValue in_value)
    {
        return !ETBoolean(in_value);
    }
}
}

#endif
