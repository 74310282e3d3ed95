#pragma once

struct pg_conn;

// The server connection as what is held on it needs it: a month claim asks for the connection
// (made anew when it was lost) and whether it still stands, and knows nothing of the engine
// that statements go through.
class ServerConnection {
public:
    // The connection, made anew if it was lost. Throws DbError.
    virtual pg_conn *handle() = 0;
    // Whether the connection still stands, as far as the last exchange with the server told.
    virtual bool isConnected() const = 0;

protected:
    ~ServerConnection() = default;
};
