"""When one machine is not enough: the ufunc on a real dask.distributed
cluster (a LocalCluster of two worker processes), over many CSV files by
dask.dataframe and over a gridded field by xarray on dask (24 hours of a
0.25 degree global grid, 24 x 721 x 1440), each equal to the same answers
worked out in one process."""

import os
import time

import numpy as np
import pytest

import glacialis

distributed = pytest.importorskip("distributed")


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                       dashboard_address=None, silence_logs=40)
    with distributed.Client(cluster) as c:
        yield c
    cluster.close()


def test_many_csv_files_through_dask_dataframe(client, tmp_path):
    import dask.dataframe as dd
    import pandas as pd
    rng = np.random.default_rng(2001)
    frames = []
    for month in range(12):
        frame = pd.DataFrame({"time": np.arange(720) + month * 720,
                              "temp_c": np.round(rng.uniform(-45, 15, 720), 1),
                              "wind_kph": np.round(rng.uniform(0, 90, 720), 0)})
        frame.to_csv(tmp_path / f"month-{month:02d}.csv", index=False)
        frames.append(frame)
    lazy = dd.read_csv(str(tmp_path / "month-*.csv"))
    chills = lazy.map_partitions(
        lambda p: p.assign(wind_chill=glacialis.wind_chill(p.temp_c, p.wind_kph)),
        meta={"time": "i8", "temp_c": "f8", "wind_kph": "f8", "wind_chill": "f8"})
    started = time.perf_counter()
    got = client.compute(chills).result().sort_values("time")
    seconds = time.perf_counter() - started
    whole = pd.concat(frames)
    want = glacialis.wind_chill(whole.temp_c, whole.wind_kph)
    np.testing.assert_array_equal(got.wind_chill.to_numpy(), want.to_numpy())
    assert len(got) == 12 * 720
    print(f"\n  12 CSV files, {len(got)} rows, on 2 workers: {seconds:.2f} s")


def test_a_gridded_field_through_xarray_on_dask(client):
    import dask.array as da
    import xarray as xr
    shape = (24, 721, 1440)
    lat = np.linspace(90, -90, 721)
    hours = np.arange(24)
    # A field of temperatures colder toward the poles and winds that vary
    # with the hour and the longitude, made on the workers.
    t = xr.DataArray(da.random.RandomState(7).uniform(-50, 20, shape, chunks=(6, 721, 1440)),
                     dims=("time", "lat", "lon"), coords={"time": hours, "lat": lat})
    t = t - 0.3 * abs(t.lat)
    v = xr.DataArray(da.random.RandomState(8).uniform(0, 100, shape, chunks=(6, 721, 1440)),
                     dims=("time", "lat", "lon"))
    chill = glacialis.wind_chill(t, v)
    assert isinstance(chill.data, da.Array)  # lazy until computed
    started = time.perf_counter()
    on_cluster = client.compute(chill).result()
    seconds = time.perf_counter() - started
    t_values, v_values = client.compute([t, v], sync=True)
    in_one = glacialis.wind_chill(t_values.values, v_values.values)
    np.testing.assert_array_equal(on_cluster.values, in_one)
    answered = np.count_nonzero(~np.isnan(in_one))
    assert answered > 0.5 * in_one.size
    print(f"\n  {in_one.size} grid values on 2 workers: {seconds:.2f} s")
