#include "DriverIamSupport/WEBServer.h"

#include <sys/time.h>

#include <aws/core/client/CallDeadline.h>

#include <chrono>
#include <exception>
#include <istream>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/SocketStream.h"
#include "Support/ILogger.h"

using Vireo::DriverIamSupport::IAM_LOG_COMPONENT;

namespace
{
    constexpr const char* SERVER_CLASS = "WEBServer";

    constexpr const char* EXPECTED_METHOD = "POST";
    constexpr const char* EXPECTED_PATH = "/vozoro";
    constexpr const char* EXPECTED_VERSION = "HTTP/1.1";
    constexpr std::int32_t HEADER_LIMIT = 8192;
    constexpr std::int32_t LISTEN_BACKLOG = 10;
    constexpr std::int64_t NANOSECONDS_PER_SECOND = 1000000000;
    // One wait for a connection; the time-out, the deadline and a stop are
    // checked between waits, so a stop takes effect within this.
    constexpr long WAIT_MILLISECONDS = 100;
    constexpr long MILLISECONDS_PER_SECOND = 1000;
    constexpr long MICROSECONDS_PER_MILLISECOND = 1000;

    constexpr char ValidResponse[] =
        "HTTP/1.1 200 OK\r\n"
        "Content-Length: 298\r\n"
        "Connection: close\r\n"
        "Content-Type: text/html; charset=utf-8\r\n"
        "\r\n"
        "<!DOCTYPE html><html><body><p style='font: italic bold 30px Arial,sans-serif;background-color: "
        "#edde9c;color: #bc2e1e;background-color: #fff;color:#202c2d;text-shadow:0 1px #808d93,-1px 0 "
        "#cdd2d5,-3px 4px #cdd2d5;'>Thank you for using Voriri Vozoro! You can now close this window.</p>"
        "</body></html>";

    constexpr char InvalidResponse[] =
        "HTTP/1.1 400 Bad Request\r\n"
        "Content-Length: 95\r\n"
        "Connection: close\r\n"
        "Content-Type: text/html; charset=utf-8\r\n"
        "\r\n"
        "<!DOCTYPE html><html><body>The request could not be understood by the server!</p></body></html>";

    static_assert(397 == sizeof(ValidResponse) - 1, "the success page announces a 298-byte body");
    static_assert(202 == sizeof(InvalidResponse) - 1, "the failure page announces a 95-byte body");

    // What a browser sends for a page without an origin of its own.
    constexpr const char* NULL_ORIGIN = "null";

    bool EqualsIgnoringAsciiCase(const std::string& in_left, const std::string& in_right)
    {
        if (in_left.size() != in_right.size())
        {
            return false;
        }
        for (std::string::size_type i = 0; i < in_left.size(); ++i)
        {
            const auto fold = [](char in_c) { return (('A' <= in_c) && (in_c <= 'Z')) ? char(in_c - 'A' + 'a') : in_c; };
            if (fold(in_left[i]) != fold(in_right[i]))
            {
                return false;
            }
        }
        return true;
    }

    // The host of an origin "scheme://host[:port]" (an IPv6 host without its
    // brackets); "" when there is none.
    std::string OriginHost(const std::string& in_origin)
    {
        const std::string::size_type schemeEnd = in_origin.find("://");
        if (std::string::npos == schemeEnd)
        {
            return std::string();
        }
        const std::string authority = in_origin.substr(schemeEnd + 3);
        if (!authority.empty() && ('[' == authority[0]))
        {
            const std::string::size_type close = authority.find(']');
            return (std::string::npos == close) ? std::string() : authority.substr(1, close - 1);
        }
        return authority.substr(0, authority.find_first_of(":/"));
    }

    std::string WithoutBrackets(const std::string& in_host)
    {
        if ((in_host.size() >= 2) && ('[' == in_host.front()) && (']' == in_host.back()))
        {
            return in_host.substr(1, in_host.size() - 2);
        }
        return in_host;
    }
}

WEBServer::WEBServer(Vireo::Support::ILogger* in_logger,
                     const std::string& in_state,
                     const std::string& in_port,
                     const std::string& in_timeout) :
    m_logger(in_logger),
    m_state(in_state),
    m_port(in_port),
    m_timeout(std::stoi(in_timeout)),
    m_acceptsSamlResponse(false),
    m_selector(in_logger),
    m_parser(MakeParser()),
    m_listenSocket(in_logger, LISTEN_BACKLOG),
    m_listenPort(0),
    m_connections(0),
    m_isListening(false),
    m_hasFailed(false),
    m_isStopped(false)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "WEBServer");
}

WEBServer::~WEBServer()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "~WEBServer");
    Join();
    m_listenSocket.Close();
}

void WEBServer::SetLoginHost(const std::string& in_host)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "SetLoginHost");
    m_loginHost = WithoutBrackets(in_host);
    m_acceptsSamlResponse = true;
}

void WEBServer::SetDeadline(const std::shared_ptr<Aws::Client::CallDeadline>& in_deadline)
{
    m_deadline = in_deadline;
}

void WEBServer::Stop()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "Stop");
    m_isStopped.store(true);
}

void WEBServer::LaunchServer()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "LaunchServer");
    m_thread = std::thread(&WEBServer::ListenerThread, this);
}

bool WEBServer::IsListening() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "IsListening");
    return m_isListening.load(std::memory_order_seq_cst);
}

bool WEBServer::HasFailedToListen() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "HasFailedToListen");
    return m_hasFailed.load(std::memory_order_seq_cst);
}

std::string WEBServer::GetListenFailure() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "GetListenFailure");
    return m_hasFailed.load(std::memory_order_seq_cst) ? m_listenFailure : std::string();
}

std::int32_t WEBServer::GetListenPort() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "GetListenPort");
    return m_listenPort;
}

void WEBServer::Join()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "Join");
    if (m_thread.joinable())
    {
        m_thread.join();
    }
}

bool WEBServer::IsTimeout() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "IsTimeout");
    return m_connections <= 0;
}

std::string WEBServer::GetCode() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "GetCode");
    return m_code;
}

std::string WEBServer::GetSamlResponse() const
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "GetSamlResponse");
    return m_samlResponse;
}

void WEBServer::ListenerThread()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "ListenerThread");
    if (!WEBServerInit())
    {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    m_isListening.store(true, std::memory_order_seq_cst);
    // Nothing may leave the thread: an escaping exception ends the process.
    try
    {
        const std::chrono::nanoseconds limit(static_cast<std::int64_t>(m_timeout) * NANOSECONDS_PER_SECOND);
        while (((std::chrono::steady_clock::now() - start) < limit) && !m_parser.IsFinished() &&
               !m_isStopped.load())
        {
            // The connect's deadline shortens the wait; -1 while none is armed.
            const long left = m_deadline ? m_deadline->RemainingMs() : -1;
            if (0 == left)
            {
                break;
            }
            const long waitMs = ((0 < left) && (left < WAIT_MILLISECONDS)) ? left : WAIT_MILLISECONDS;
            const timeval wait = { static_cast<time_t>(waitMs / MILLISECONDS_PER_SECOND),
                                   static_cast<suseconds_t>((waitMs % MILLISECONDS_PER_SECOND) *
                                                            MICROSECONDS_PER_MILLISECOND) };
            Listen(wait);
        }
        m_code = m_parser.RetrieveAuthCode(m_state);
        m_samlResponse = m_parser.RetrieveSamlResponse();
    }
    catch (const std::exception& e)
    {
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "ListenerThread", "%s", e.what());
    }
    m_listenSocket.Close();
}

bool WEBServer::WEBServerInit()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "WEBServerInit");
    try
    {
        m_listenSocket.PrepareListenSocket(m_port);
        m_listenSocket.Register(m_selector);
        m_listenPort = m_listenSocket.GetListenPort();
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "WEBServerInit", "Listening on port: %d",
                  static_cast<int>(m_listenPort));
        return true;
    }
    catch (const std::exception& e)
    {
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "WEBServerInit", "%s", e.what());
        // The owner only sees that listening never started; say why here.
        WARNING_LOG(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "WEBServerInit",
                    "Listener port %s could not be bound; the browser sign-in cannot receive the identity "
                    "provider's answer.",
                    m_port.c_str());
        m_listenSocket.Close();
        // Written before the flag, which publishes it to the owner's poll.
        m_listenFailure = e.what();
        m_hasFailed.store(true, std::memory_order_seq_cst);
        return false;
    }
}

void WEBServer::Listen(const timeval& in_wait)
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "Listen");
    timeval wait = in_wait;
    if (m_selector.Select(&wait))
    {
        HandleConnection();
    }
}

void WEBServer::HandleConnection()
{
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "HandleConnection");
    Socket connection = m_listenSocket.Accept();
    ++m_connections;
    if (!connection.SetNonBlocking())
    {
        connection.Close();
        return;
    }
    // A fresh parser per connection: a request cut off in mid-headers cannot
    // leave its stage or header bytes to the next one.
    m_parser = MakeParser();
    SocketStream buffer(connection);
    std::istream stream(&buffer);
    const std::int32_t result = m_parser.Parse(stream);
    const bool isAccepted = (Parser::PARSE_COMPLETE == result) && IsAcceptable();
    if (isAccepted)
    {
        connection.Send(ValidResponse, static_cast<std::int32_t>(sizeof(ValidResponse) - 1), 0);
    }
    else
    {
        if (Parser::PARSE_NOTHING_READ != result)
        {
            connection.Send(InvalidResponse, static_cast<std::int32_t>(sizeof(InvalidResponse) - 1), 0);
        }
        if (Parser::PARSE_COMPLETE == result)
        {
            DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, SERVER_CLASS, "HandleConnection",
                      "The post carried no code with the expected state and no SAML response from the login host.");
        }
        // The wait goes on; nothing of this request may reach the results.
        m_parser = MakeParser();
    }
    connection.Close();
}

Parser WEBServer::MakeParser() const
{
    return Parser(m_logger, EXPECTED_METHOD, EXPECTED_PATH, EXPECTED_VERSION, HEADER_LIMIT);
}

bool WEBServer::IsAcceptable() const
{
    const std::string* const code = m_parser.FindParameter("code");
    const std::string* const state = m_parser.FindParameter("state");
    if ((nullptr != code) && (nullptr != state) && (m_state == *state))
    {
        return true;
    }
    // The code flow takes nothing but its code: a SAML response posted to it
    // would end the wait without one.
    return m_acceptsSamlResponse && (nullptr != m_parser.FindParameter("SAMLResponse")) && IsOriginAllowed();
}

bool WEBServer::IsOriginAllowed() const
{
    const std::string* const origin = m_parser.FindHeader("Origin");
    if ((nullptr == origin) || (NULL_ORIGIN == *origin))
    {
        return true;
    }
    const std::string host = OriginHost(*origin);
    return !host.empty() && EqualsIgnoringAsciiCase(host, m_loginHost);
}
