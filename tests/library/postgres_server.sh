#!/bin/sh
# A PostgreSQL 15 server of the tests' own: postgres_server.sh start|stop DIR.
# The data folder belongs to the unprivileged "postgres" account (the server
# refuses to run as root); the server listens only on a Unix socket in DIR
# (listen_addresses empty). start leaves DIR/url with the address of a
# database "pitdesk" that the "postgres" account owns; the role "racer"
# logs in with the password "right".
set -eu
action=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/15/bin)
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=postgres --regid=postgres --init-groups "$@"
  else
    "$@"
  fi
}
case $action in
  start)
    rm -rf "$dir"
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
    as_postgres "$bin/initdb" -D "$dir/data" -U postgres --auth=trust --locale=C.UTF-8 --encoding=UTF8 >"$dir/initdb.log"
    # "racer" must give a password, for the tests of a wrong one.
    printf 'local all racer scram-sha-256\n' | cat - "$dir/data/pg_hba.conf" >"$dir/hba" &&
      as_postgres cp "$dir/hba" "$dir/data/pg_hba.conf" && rm "$dir/hba"
    as_postgres "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=60" start >/dev/null
    as_postgres "$bin/createdb" -h "$dir" -U postgres pitdesk
    as_postgres "$bin/psql" -q -h "$dir" -U postgres -d pitdesk -c "CREATE ROLE racer LOGIN PASSWORD 'right'"
    echo "postgresql:///pitdesk?host=$dir&user=postgres" >"$dir/url"
    ;;
  stop)
    [ -d "$dir/data" ] && as_postgres "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
    rm -rf "$dir"
    ;;
esac
