#!/bin/sh
# A PostgreSQL 15 server of the tests' own: postgres_server.sh start|stop DIR,
# and halt|resume DIR to take it away at once (as a crash or a pulled cable
# would) and bring it back with its data.
# The data folder belongs to the unprivileged "postgres" account (the server
# refuses to run as root); the server listens only on a Unix socket in DIR
# (listen_addresses empty). The server's own folder is a fresh temporary
# folder that the "postgres" account can reach wherever the build lies (a
# checkout below a private folder included); DIR is a link to it. start
# leaves DIR/url with the address of a
# database "pitdesk" that the "postgres" account owns; the role "racer"
# logs in with the password "right".
set -eu
action=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/15/bin)
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd / && setpriv --reuid=postgres --regid=postgres --init-groups "$@")
  else
    "$@"
  fi
}
case $action in
  start)
    rm -rf "$dir"
    server=$(mktemp -d "${TMPDIR:-/tmp}/pitdesk-postgres-XXXXXX")
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$server"
    ln -s "$server" "$dir"
    as_postgres "$bin/initdb" -D "$server/data" -U postgres --auth=trust --locale=C.UTF-8 --encoding=UTF8 >"$server/initdb.log"
    # "racer" must give a password, for the tests of a wrong one.
    printf 'local all racer scram-sha-256\n' | cat - "$server/data/pg_hba.conf" >"$server/hba" &&
      chmod 644 "$server/hba" && as_postgres cp "$server/hba" "$server/data/pg_hba.conf" && rm "$server/hba"
    "$0" resume "$dir"
    as_postgres "$bin/createdb" -h "$server" -U postgres pitdesk
    as_postgres "$bin/psql" -q -h "$server" -U postgres -d pitdesk -c "CREATE ROLE racer LOGIN PASSWORD 'right'"
    echo "postgresql:///pitdesk?host=$server&user=postgres" >"$server/url"
    ;;
  halt)
    as_postgres "$bin/pg_ctl" -D "$(readlink "$dir")/data" -m immediate -w stop >/dev/null || true
    ;;
  resume)
    server=$(readlink "$dir")
    as_postgres "$bin/pg_ctl" -D "$server/data" -l "$server/server.log" -w \
      -o "-c listen_addresses='' -c unix_socket_directories='$server' -c fsync=off -c max_connections=60" start >/dev/null
    ;;
  stop)
    server=$(readlink "$dir" || true)
    [ -n "$server" ] && [ -d "$server/data" ] && as_postgres "$bin/pg_ctl" -D "$server/data" -m immediate -w stop >/dev/null || true
    [ -n "$server" ] && rm -rf "$server"
    rm -rf "$dir"
    ;;
esac
