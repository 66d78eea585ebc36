#ifndef VIREO_DRIVERIAMSUPPORT_WEBSERVER_H
#define VIREO_DRIVERIAMSUPPORT_WEBSERVER_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "DriverIamSupport/Parser.h"
#include "DriverIamSupport/Selector.h"
#include "DriverIamSupport/Socket.h"

namespace Aws
{
namespace Client
{
    class CallDeadline;
}
}

namespace Vireo
{
namespace Support
{
    class ILogger;
}
}

// The loopback listener that receives the identity provider's form post
// during browser sign-in. It runs on a thread of its own, serves one
// connection at a time and answers each request with a fixed page; the wait
// ends with the first acceptable post or at the time-out.
//
// Acceptable: a "code" whose "state" equals the expected state, or, once a
// login host was set (the SAML flow), a "SAMLResponse" whose request has no
// "Origin", "Origin: null" or an origin on the login host. Anything else gets the failure page and the wait goes
// on, so a stray or forged post cannot end the sign-in.
//
// Threads: the owner writes nothing after LaunchServer, polls IsListening
// and HasFailedToListen, then reads GetListenPort or GetListenFailure; code, SAML response and IsTimeout are read only
// after Join. The owner joins before destroying the listener.
class WEBServer
{
public:
    // in_timeout is text in whole seconds, converted as std::stoi does
    // (which raises std::invalid_argument or std::out_of_range).
    WEBServer(Vireo::Support::ILogger* in_logger,
              const std::string& in_state,
              const std::string& in_port,
              const std::string& in_timeout);

    // Joins the thread if an owner failed to, rather than end the process.
    ~WEBServer();

    // The host of the sign-in page that may post the SAML response; set
    // before LaunchServer. Without it no SAML response is accepted.
    void SetLoginHost(const std::string& in_host);

    // The connect's deadline (null: none): while it is armed the wait ends
    // at it too, as at the time-out. Set before LaunchServer.
    void SetDeadline(const std::shared_ptr<Aws::Client::CallDeadline>& in_deadline);

    void LaunchServer();

    // Ends the wait soon, as a time-out would, from the owner's thread: for
    // a sign-in that failed before anything could reach the listener.
    void Stop();

    bool IsListening() const;

    // True once the thread gave up binding or listening (a port in use, for
    // one): it will never listen, so the owner need not wait on.
    bool HasFailedToListen() const;

    // Why it gave up, naming the port; "" until HasFailedToListen is true.
    std::string GetListenFailure() const;

    // Valid once IsListening is true.
    std::int32_t GetListenPort() const;

    void Join();

    // True when no connection was accepted at all.
    bool IsTimeout() const;

    std::string GetCode() const;

    std::string GetSamlResponse() const;

private:
    WEBServer(const WEBServer&) = delete;
    WEBServer& operator=(const WEBServer&) = delete;

    void ListenerThread();
    bool WEBServerInit();
    // One wait for a connection, at most in_wait.
    void Listen(const timeval& in_wait);
    void HandleConnection();
    Parser MakeParser() const;
    bool IsAcceptable() const;
    bool IsOriginAllowed() const;

    Vireo::Support::ILogger* m_logger;
    std::string m_state;
    std::string m_port;
    std::int32_t m_timeout;
    std::string m_loginHost;
    std::shared_ptr<Aws::Client::CallDeadline> m_deadline;
    bool m_acceptsSamlResponse;
    std::string m_code;
    std::string m_samlResponse;
    std::string m_listenFailure;
    std::thread m_thread;
    Selector m_selector;
    Parser m_parser;
    Socket m_listenSocket;
    std::int32_t m_listenPort;
    std::int32_t m_connections;
    std::atomic<bool> m_isListening;
    std::atomic<bool> m_hasFailed;
    std::atomic<bool> m_isStopped;
};

#endif
