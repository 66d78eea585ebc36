#pragma once

#include <utility>

namespace Aws
{
namespace Utils
{
    // A result or an error. Default-constructed: unsuccessful.
    template <typename R, typename E>
    class Outcome
    {
    public:
        Outcome() = default;
        Outcome(const R& in_result) : m_result(in_result), m_success(true) {}
        Outcome(R&& io_result) : m_result(std::move(io_result)), m_success(true) {}
        Outcome(const E& in_error) : m_error(in_error) {}
        Outcome(E&& io_error) : m_error(std::move(io_error)) {}

        bool IsSuccess() const { return m_success; }
        const R& GetResult() const { return m_result; }
        R& GetResult() { return m_result; }
        R&& GetResultWithOwnership() { return std::move(m_result); }
        const E& GetError() const { return m_error; }
        E&& GetErrorWithOwnership() { return std::move(m_error); }

    private:
        R m_result{};
        E m_error{};
        bool m_success = false;
    };
}
}
