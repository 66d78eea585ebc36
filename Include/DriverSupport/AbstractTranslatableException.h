#ifndef VIREO_DRIVERSUPPORT_ABSTRACTTRANSLATABLEEXCEPTION_H
#define VIREO_DRIVERSUPPORT_ABSTRACTTRANSLATABLEEXCEPTION_H

#include <string>

#include "DriverSupport/ITranslatableException.h"

namespace Vireo
{
namespace DriverSupport
{
    // A standard exception whose what() is its own GetErrorMessage() when
    // the standard base carries no text. The text is built on the first
    // what() and cached, since what() cannot report a failure.
    template <typename StdBase>
    class AbstractTranslatableException : public StdBase, public ITranslatableException
    {
    public:
        explicit AbstractTranslatableException(const std::string& in_baseMessage)
            : StdBase(in_baseMessage)
        {
        }

        AbstractTranslatableException(const AbstractTranslatableException& in_other) noexcept
            : StdBase(in_other)
        {
        }

        AbstractTranslatableException& operator=(const AbstractTranslatableException& in_other) noexcept
        {
            StdBase::operator=(in_other);
            m_what.clear();
            return *this;
        }

        ~AbstractTranslatableException() override = default;

        const char* what() const noexcept override
        {
            try
            {
                if (m_what.empty())
                {
                    m_what = StdBase::what();
                    if (m_what.empty())
                    {
                        m_what = GetErrorMessage();
                    }
                }
                return m_what.c_str();
            }
            catch (...)
            {
                return "Failed to generate message for std::exception::what().";
            }
        }

    private:
        mutable std::string m_what;
    };
}
}

#endif
